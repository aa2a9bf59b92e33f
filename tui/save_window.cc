/*
 * Saves by handle through the host, and sets c.message only after success.
 */
#include "save_window.h"

namespace tui {

bool SaveWindow(EditorContext &c, sim::EditorWindow &w) {
  if (w.kind() != sim::kProgramWindowKind) return false;
  const bool saved = c.host.SaveWindow(w.handle());
  if (saved) c.message = "saved " + w.fileName();
  return saved;
}

}  // namespace tui
