// Reading another window's environment into the shared EditorEnv record.
#pragma once

#include "kit/kit_types.h"

namespace vorkdemo {

// The host fills in nothing for a window it has closed, so the file name, the
// kind and the option word at 0xB0 are cleared first: such a window reads as
// nameless. True when w has a file name.
bool ReadWindowEnv(WindowHandle w);

}  // namespace vorkdemo
