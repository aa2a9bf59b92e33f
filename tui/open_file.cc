/*
 * Opens the file the user names and puts the host's error in a note when that fails.
 */
#include "open_file.h"

#include <optional>
#include <string>

#include "dialogs.h"

namespace tui {

void OpenFileAsked(EditorContext &c) {
  std::string folder;
  if (const sim::EditorWindow *w = c.host.windows().Front(); w && w->kind() == sim::kProgramWindowKind) {
    const size_t slash = w->fileName().rfind('/');
    // The slash stays: "/a/b.prg" gives "/a/". A name without one leaves the folder empty.
    if (slash != std::string::npos) folder = w->fileName().substr(0, slash + 1);
  }
  const std::optional<std::string> name = AskFileName(c.ui, "Open", folder, NameStart::Folder);
  if (!name) return;
  std::string error;
  if (c.host.ModifyCommand(*name, &error) == 0) c.note(error);
}

}  // namespace tui
