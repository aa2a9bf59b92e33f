// Standard input as a command's text (`vork procs -`): no user's file, so read
// as it comes, whatever it is, up to its end.
#pragma once

#include <string>

#include "os/handle.h"

namespace vork_app {

// Appends what handle gives up to its end; false with the reason on a read error.
bool ReadToEnd(os::Handle handle, std::string &text, std::string &error);

// False with the reason when it cannot be read (closed at start, a read error).
bool ReadStandardInput(std::string &text, std::string &error);

}  // namespace vork_app
