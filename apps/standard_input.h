// Standard input as a command's text (`vork procs -`): no user's file, so read
// as it comes, whatever it is, up to its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "os/handle.h"

namespace vork_app {

// Appends what handle gives up to its end; false with the reason on a read
// error, or once more than maxBytes came (the rest is not read).
bool ReadToEnd(os::Handle handle, std::string &text, std::string &error, size_t maxBytes = SIZE_MAX);

// False with the reason when it cannot be read (closed at start, a read error,
// more than a window holds).
bool ReadStandardInput(std::string &text, std::string &error);

}  // namespace vork_app
