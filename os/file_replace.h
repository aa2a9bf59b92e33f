// The steps of a save the system must make safe: a file written whole under
// another name reaches the disk, then takes the original's place in one step.
#pragma once

#include <string>

#include "os/file_info.h"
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

// Whether ReplaceWith carries the original's attributes and access list over
// (Windows): where names cannot be exchanged, a save then uses it rather than
// moving the original aside and giving the new file its name.
bool ReplacingKeepsAttributes();

// The two names swap their files in one step; false with errno set (ENOSYS,
// EINVAL or EOPNOTSUPP: not on this system or file system).
bool ExchangeNames(const std::string &first, const std::string &second);

// from takes the name to, which must not exist (EEXIST: it stays as it was).
// Async-signal-safe on POSIX.
bool RenameNoReplace(const std::string &from, const std::string &to);

// from takes the name to, whatever had it.
bool MoveOver(const std::string &from, const std::string &to);

// The folder of path holds its renames on the disk. A folder that cannot be
// synced (some file systems refuse) is no error: the rename is done.
void SyncFolderOf(const std::string &path);

// The file is one its user may not write, so a save leaves it alone unless
// told otherwise. POSIX: no write permission for the user, or for root, whom
// permissions do not stop, no write bit at all (a mode is a statement).
// Windows: the read-only attribute.
bool ReadOnlyForUser(const std::string &path, const FileInfo &info);

}  // namespace os
