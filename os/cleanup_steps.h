// The system's side of the clean-up registry, for os/cleanup_registry.cc.
#pragma once

namespace os {

// Puts the removal in front of whatever handles the signals or console
// events now (a front end may have installed its own since).
void InstallCleanup();
// Each usable in a signal handler.
void RemoveFileNow(const char *name);
void RemoveTreeNow(const char *name);

}  // namespace os
