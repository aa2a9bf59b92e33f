#include "os/process.h"

#include <windows.h>

namespace os {

ProcessId CurrentProcess() { return GetCurrentProcessId(); }

}  // namespace os
