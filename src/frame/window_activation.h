// Activation of an editing window: make it current and served when it has a
// file name, list it, prune closed windows and carry out pending requests.
#pragma once

#include "kit/kit_types.h"

namespace vorkdemo {

void ActivateWindow(WindowHandle w);

}  // namespace vorkdemo
