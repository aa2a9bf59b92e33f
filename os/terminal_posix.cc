#include "os/terminal.h"

#include <sys/ioctl.h>

namespace os {

int TerminalColumns(Handle handle) {
  winsize size{};
  if (ioctl(static_cast<int>(handle.native()), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace os
