/*
 * Uses localtime_r, which fills the caller's tm, not a shared one.
 */
#include "os/clock.h"

namespace os {

bool LocalCalendarTime(std::time_t seconds, std::tm &local) { return localtime_r(&seconds, &local) != nullptr; }

}  // namespace os
