// SelectStructure (Ctrl+S): selects the structure that starts at the cursor
// line, found by a block scan of ReindentLines.
#pragma once

#include "host/command_result.h"

namespace vorkdemo {

CommandResult SelectStructure();
void ResetBlockRange();  // activation: no structure selected

}  // namespace vorkdemo
