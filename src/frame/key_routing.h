// Key routing: a key event in a served window goes to its hot-key command, a
// scrap, the expansion on Space, or back to the host.
#pragma once

#include "kit/host_event.h"

namespace vorkdemo {

void RouteKey(HostEvent &event);

}  // namespace vorkdemo
