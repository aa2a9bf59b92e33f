/*
 * Walks the window order from its end, looking each handle up afresh, and stops at the first
 * refusal.
 */
#include "quit_editor.h"

#include <vector>

#include "close_window.h"

namespace tui {

bool MayQuit(EditorContext &c) {
  const std::vector<WindowHandle> order = c.host.windows().Order();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    sim::EditorWindow *w = c.host.windows().Find(*it);
    if (w && !MayLeaveWindow(c, *w)) return false;
  }
  return true;
}

}  // namespace tui
