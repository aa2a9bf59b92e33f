#include "settings/autosave_interval.h"

#include "library_state.h"

namespace vorkdemo {

namespace {
// 18.2065 ticks a second as 4661/256, less the drift of one tick in 1820 seconds.
constexpr uint32_t kTicksPerSecondTimes256 = 4661;
constexpr uint32_t kFixedPointScale = 256;
constexpr uint32_t kSecondsPerDriftTick = 1820;
constexpr uint32_t kSecondsPerMinute = 60;
// An hour would overflow the 16-bit tick count; the longest interval stops a second short.
constexpr uint32_t kLongestIntervalSeconds = kMaxAutosaveMinutes * kSecondsPerMinute - 1;
}  // namespace

uint16_t TicksForSeconds(uint32_t seconds) {
  return static_cast<uint16_t>(seconds * kTicksPerSecondTimes256 / kFixedPointScale -
                               seconds / kSecondsPerDriftTick);
}

void SetAutosaveMinutes(uint16_t minutes) {
  Settings &settings = gLibrary.settings;
  uint32_t seconds;
  if (minutes >= kMaxAutosaveMinutes) {
    settings.autosaveMinutes = kMaxAutosaveMinutes;
    seconds = kLongestIntervalSeconds;
  } else {
    settings.autosaveMinutes = minutes;
    seconds = minutes * kSecondsPerMinute;
  }
  settings.autosaveTicks = TicksForSeconds(seconds);
}

}  // namespace vorkdemo
