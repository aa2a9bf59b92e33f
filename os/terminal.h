// The terminal (or console) a handle writes to.
#pragma once

#include "os/handle.h"

namespace os {

// Its width in columns; 0 when the handle is no terminal or says no width.
int TerminalColumns(Handle handle);

}  // namespace os
