// The kit's callback table and call forms as the stand-in hands them to a
// library: plain C functions that reach the Host alive (Host::Active) and do
// nothing, giving 0, when there is none.
#pragma once

#include "kit/host_callbacks.h"

namespace sim {

const HostCallbacks &KitCallbacks();
const DosCallForms &KitDosForms();
const WinCallForms &KitWinForms();

}  // namespace sim
