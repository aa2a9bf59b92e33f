/*
 * Uses localtime_s, which returns 0 on success, not a pointer.
 */
#include "os/clock.h"

namespace os {

bool LocalCalendarTime(std::time_t seconds, std::tm &local) { return localtime_s(&local, &seconds) == 0; }

}  // namespace os
