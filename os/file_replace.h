// The steps of a save the system must make safe: a file written whole under
// another name reaches the disk, then takes the original's place in one step.
#pragma once

#include <string>

#include "os/handle.h"

namespace os {

// What was written to the file is on the disk when it returns; false with
// errno set.
bool FlushToDisk(Handle file);

// from takes to's place in one step, and is on the disk when it returns;
// to's attributes and access list stay where the system keeps them with the
// name (Windows). A file another program holds open without letting it be
// replaced fails with EBUSY. False with errno set.
bool ReplaceWith(const std::string &from, const std::string &to);

// from takes the name to, which must not exist (EEXIST: it stays as it was).
bool RenameNoReplace(const std::string &from, const std::string &to);

// Whether the system marks the file read-only beyond its user's permissions
// (Windows' read-only attribute; never on POSIX, where the mode says it).
bool MarkedReadOnly(const std::string &path);

}  // namespace os
