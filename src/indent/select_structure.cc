// SelectStructure (Ctrl+S): selects the structure that starts at the cursor
// line, or jumps between the ends of the one found last.
#include "indent/select_structure.h"

#include "editor/editor_access.h"
#include "indent/reindent_lines.h"
#include "library_state.h"

namespace vorkdemo {

CommandResult SelectStructure() {
  const BlockRange &range = gLibrary.indent.blockRange;
  const uint32_t line = CurrentLine();
  if (line == range.first) {
    GoToLine(range.last);
    ShowSavedPos();
  } else if (line == range.last) {
    GoToLine(range.first);
    ShowSavedPos();
  } else {
    SetFlag(kBlockScan);
    const ReindentOutcome outcome = RunReindentLines();
    ClearFlag(kBlockScan);
    // When nothing closes, the cursor stays on its line and nothing is selected.
    if (outcome.structureClosed) SelectRange(LineStartPos(range.first), LineStartPos(range.last + 1));
  }
  return kHandled;
}

void ResetBlockRange() { gLibrary.indent.blockRange = {}; }

}  // namespace vorkdemo
