// The cursor-line commands: DeleteLine (Ctrl+Y) and CaptureLine (Ctrl+F3, and
// VORKCALL 32 and the peek window, which read the line it leaves in the
// LineBuffer and the line's start it leaves as the saved position).
#pragma once

#include "host/command_result.h"

namespace vorkdemo {

CommandResult DeleteLine();
CommandResult CaptureLine();

}  // namespace vorkdemo
