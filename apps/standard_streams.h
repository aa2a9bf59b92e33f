// The standard streams as vork found them. A descriptor 0, 1 or 2 that was
// closed at start is taken at once by one that fails reads and writes as a
// closed one does (the root folder, opened for reading only), so no file the
// command opens later (a user's file, a temporary one) can take its number and
// receive output meant for the terminal. WasClosed tells a command which were.
#pragma once

namespace vork_app {

void GuardStandardStreams();
// Whether the descriptor (0, 1 or 2) was closed when vork started.
bool WasClosed(int fd);
// The reason given when standard input is read but was closed.
inline constexpr const char *kClosedInputReason = "standard input is closed";

}  // namespace vork_app
