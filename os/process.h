// Processes: this one's number, so far.
#pragma once

#include <cstdint>

namespace os {

using ProcessId = int64_t;

ProcessId CurrentProcess();

}  // namespace os
