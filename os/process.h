// Processes: this one's number, and programs run for what they print.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace os {

using ProcessId = int64_t;

ProcessId CurrentProcess();

// The running program's file, absolute; empty when the system does not say.
std::string ProgramPath();

// Runs the program (found on PATH) with its arguments, nothing on its input
// and its messages dropped; what it printed, when it ran and ended with status
// 0, else nothing.
std::optional<std::string> OutputOf(const std::vector<std::string> &command);

}  // namespace os
