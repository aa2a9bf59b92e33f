// Switching the enhancements on and off, and the version text.
#pragma once

#include "kit/value.h"

namespace vorkdemo {

inline constexpr char kVersionText[] = "VORKDEMO - Ver 1.05";

void VORKON(ParameterBlock *parameters);
void VORKOFF(ParameterBlock *parameters);
// The host releases the library: VORKOFF, and no abbreviation table left.
void ReleaseLibrary(ParameterBlock *parameters);
void VORKVER(ParameterBlock *parameters);

// The parts without the FoxPro result, for callers inside the library.
bool SwitchOn();   // false when already on
bool SwitchOff();  // false when already off

}  // namespace vorkdemo
