// VORKCALL: the one FoxPro function that configures the library and starts its
// non-interactive actions; its first parameter picks one of 45 commands.
#pragma once

#include "kit/value.h"

namespace vorkdemo {

inline constexpr int kVorkcallCommandCount = 45;

void VORKCALL(ParameterBlock *parameters);

}  // namespace vorkdemo
