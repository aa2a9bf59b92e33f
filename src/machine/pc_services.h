// The PC services the library reads from BIOS and DOS: the keyboard's Caps Lock
// state and Esc poll, the local date and time, the text screen size.
#pragma once

#include <cstdint>

#include "kit/host_callbacks.h"

namespace vorkdemo {

bool CapsLockOn();
// True when Esc is waiting; removes only that key, any other stays queued.
bool TakeWaitingEscape();
LocalDateTime ReadLocalDateTime();
uint16_t VideoColumns();
uint16_t VideoLastRow();

}  // namespace vorkdemo
