#include "os/terminal.h"

#include <windows.h>

namespace os {

int TerminalColumns(Handle handle) {
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (!GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(handle.native()), &screen)) return 0;
  return screen.srWindow.Right - screen.srWindow.Left + 1;
}

}  // namespace os
