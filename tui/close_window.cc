/*
 * Asks about unsaved changes before a program window goes; other windows and unmodified ones go
 * unasked.
 */
#include "close_window.h"

#include "dialogs.h"
#include "save_window.h"

namespace tui {

bool MayLeaveWindow(EditorContext &c, sim::EditorWindow &w) {
  if (w.kind() != sim::kProgramWindowKind || !w.modified()) return true;
  switch (AskSaveChanges(c.ui, w.Title())) {
    case sim::CloseAnswer::Cancel: return false;
    // The save's own result decides: false keeps the window open.
    case sim::CloseAnswer::Save: return SaveWindow(c, w);
    case sim::CloseAnswer::Discard: return true;
  }
  return false;
}

bool CloseWindowAsked(EditorContext &c, sim::EditorWindow &w) {
  if (!MayLeaveWindow(c, w)) return false;
  c.host.CloseWindow(w.handle());
  return true;
}

}  // namespace tui
