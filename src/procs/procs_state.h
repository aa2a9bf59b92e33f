// State of the popups, the procedure list and the peek window.
#pragma once

#include <cstdint>

#include "kit/kit_types.h"

struct ProcsState {
  PopupId busyIndicator = 0;
};
