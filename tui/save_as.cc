#include "save_as.h"

#include <optional>
#include <string>

#include "dialogs.h"
#include "sim/user_file.h"

namespace tui {

void SaveWindowAsAsked(EditorContext &c, sim::EditorWindow &w) {
  if (w.kind() != sim::kProgramWindowKind) return;
  const std::optional<std::string> name = AskFileName(c.ui, "Save as", w.fileName(), NameStart::Offered);
  if (!name) return;
  // A file open in another window is refused by the save itself: no question first.
  const sim::EditorWindow *open = c.host.FindFileWindow(*name);
  const bool elsewhere = open && open != &w;
  const sim::FileStamp there = sim::StampOf(*name);
  if (!elsewhere && there.exists && !there.SameFile(sim::StampOf(w.fileName())) &&
      !AskYesNo(c.ui, "Save as", "Replace " + *name + "?")) {
    return;
  }
  // A failure is on the status line already, through the notice observer.
  if (c.host.SaveWindowAs(w.handle(), *name)) c.message = "saved " + w.fileName();
}

}  // namespace tui
