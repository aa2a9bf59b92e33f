// The autosave interval: minutes as set through VORKCALL, ticks as the idle
// routine counts them.
#pragma once

#include <cstdint>

namespace vorkdemo {

inline constexpr uint16_t kMaxAutosaveMinutes = 60;

// Sets AutosaveMinutes and AutosaveTicks from a number of minutes.
void SetAutosaveMinutes(uint16_t minutes);
// Ticks (18.2065 a second) in the given seconds, as the 16-bit setting holds them.
uint16_t TicksForSeconds(uint32_t seconds);

}  // namespace vorkdemo
