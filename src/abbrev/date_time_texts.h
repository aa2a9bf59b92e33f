// The date and time texts of header templates, refreshed from the clock at the
// start of every header expansion.
#pragma once

#include "abbrev/abbrev_state.h"
#include "kit/host_callbacks.h"

namespace vorkdemo {

void FormatDateTimeTexts(const LocalDateTime &now, DateTimeTexts &texts);
// Reads the local date and time into gLibrary's texts.
void RefreshDateTimeTexts();

}  // namespace vorkdemo
