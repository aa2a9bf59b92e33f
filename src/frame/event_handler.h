// The event handler the host calls for every event in its windows.
#pragma once

#include "kit/host_event.h"

namespace vorkdemo {

uint16_t LibraryEventHandler(WindowHandle window, HostEvent *event);

}  // namespace vorkdemo
