// Processes: this one, and programs it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {

using ProcessId = int64_t;

ProcessId CurrentProcess();

// Runs command[0], found through PATH, with the rest as its arguments, its
// standard input and error from and to nowhere. True, with what it wrote on
// its standard output, when it could be started and ended with status 0.
bool RunForOutput(const std::vector<std::string> &command, std::string &output);

}  // namespace os
