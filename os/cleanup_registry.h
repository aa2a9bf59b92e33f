// What the program removes when a signal or a console event ends it: the
// temporary files beside users' files while they live, and scratch folders
// of its own with all they hold. On POSIX SIGINT, SIGTERM and SIGHUP; the
// handler that was there before runs after (a front end's, the terminal's
// say), or the signal's default action, and an ignored signal stays ignored.
// On Windows Ctrl+C, Ctrl+Break, the console closed, log-off and shut-down;
// the program then ends as it would have. The names are in fixed slots, so
// the removal reads them without allocating.
#pragma once

#include <string>

#include "os/handle.h"

namespace os {

// While one lives the removal waits: a file is made and registered, or moved
// and unregistered, as one step, and a name that for a moment holds a user's
// file (an exchange) is never removed for a temporary one.
class CleanupHeld {
 public:
  CleanupHeld();
  ~CleanupHeld();
  CleanupHeld(const CleanupHeld &) = delete;
  CleanupHeld &operator=(const CleanupHeld &) = delete;

 private:
  // The signal mask before (POSIX).
  alignas(16) unsigned char saved_[128];
};

// A new file named prefix and a few letters (MakeTemporaryFile), registered
// in slot. Invalid with errno set: EMFILE when every slot is taken,
// ENAMETOOLONG when the name does not fit one.
Handle MakeRegisteredTemporaryFile(const std::string &prefix, std::string &name, int &slot);
// Takes it off the registry, removing the file first when remove is set.
void ReleaseTemporaryFile(int slot, const std::string &name, bool remove);

// Registers folder (absolute: the removal may run in any current folder). False
// when the name is not absolute or too long, or the registry is full.
bool RemoveOnSignal(const std::string &folder);
// Takes it off the registry, before the program removes it itself.
void ForgetOnSignal(const std::string &folder);
// Removes what is registered now, by system calls alone: for a fault
// handler, whose process ends by another road.
void RemoveRegisteredNow();
// How many temporary files are registered now.
int LiveTemporaryFiles();

}  // namespace os
