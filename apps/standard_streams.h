// The standard streams as vork found them. One that was closed at start is
// taken at once by one that fails reads and writes as a closed one does, so no
// file the command opens later (a user's file, a temporary one) can take its
// place and receive output meant for the terminal. WasClosed tells a command
// which were.
#pragma once

#include "os/handle.h"

namespace vork_app {

void GuardStandardStreams();
// Whether the standard stream was closed when vork started.
bool WasClosed(os::Handle stream);
// The reason given when standard input is read but was closed.
inline constexpr const char *kClosedInputReason = "standard input is closed";

}  // namespace vork_app
