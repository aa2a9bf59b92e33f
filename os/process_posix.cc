#include "os/process.h"

#include <unistd.h>

namespace os {

ProcessId CurrentProcess() { return getpid(); }

}  // namespace os
