// The wall clock as the machine's local time.
#pragma once

#include <ctime>

namespace os {

// The local calendar time of seconds since the epoch; false when the system
// cannot convert it.
bool LocalCalendarTime(std::time_t seconds, std::tm &local);

}  // namespace os
