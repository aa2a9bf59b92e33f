// The idle routine: saves a changed served window after a quiet interval.
#pragma once

#include "kit/host_event.h"

namespace vorkdemo {

uint16_t LibraryIdleRoutine(HostEvent *event);

}  // namespace vorkdemo
