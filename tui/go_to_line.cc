/*
 * Turns the line number the user gives into a text position and moves the window's cursor there.
 */
#include "go_to_line.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "find_dialogs.h"

namespace tui {

void GoToLine(Ui &ui, sim::EditorWindow &w) {
  const std::optional<uint32_t> line = AskLineNumber(ui, w.text().LineCount());
  if (!line) return;
  // Typed numbers count from 1, the text's lines from 0: 80 in a text of 50 lines gives 49.
  const sim::LineNumber target = std::min<sim::LineNumber>(*line - 1, w.text().LineCount() - 1);
  const TextPos at = w.text().LineStart(target);
  w.MoveCursor(at);
  if (!w.PosVisible(at)) w.ScrollTo(at);
}

}  // namespace tui
