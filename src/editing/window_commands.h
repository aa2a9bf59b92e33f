// The window commands over the ServedWindowList: TileWindows (Ctrl+H),
// NextWindow and PreviousWindow (Ctrl+F12, Ctrl+F11) and CloseWindow (Ctrl+W).
#pragma once

#include "host/command_result.h"

namespace vorkdemo {

// CloseWindow's answer once it has acted on the window.
inline constexpr CommandResult kCloseHandled = 0xFFFF;

CommandResult TileWindows();
CommandResult NextWindow();
CommandResult PreviousWindow();
CommandResult CloseWindow();

}  // namespace vorkdemo
