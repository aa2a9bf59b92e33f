// What a file written to replace another takes over from it beyond its bytes,
// where the system keeps that with the file rather than with its name: on
// POSIX the owner, the mode, the access list and the user's extended
// attributes. On Windows ReplaceWith carries attributes and the access list
// over, so these have nothing to do there. Each gives 0 or the errno value.
#pragma once

#include <string>

#include "os/file_info.h"
#include "os/handle.h"

namespace os {

// The owner and group of the original (as examined) onto made.
int KeepOwner(Handle made, const FileInfo &original);

// The permission bits onto made. A file system that holds no modes, or a
// file that has them already, is no reason to refuse.
int GiveMode(Handle made, FileMode mode);

// The original's access list (grants beyond owner, group and others) onto
// made, or none where it had none: the folder's default list, which the new
// file took, must not replace it. After GiveMode, which would narrow its mask.
int KeepAccessList(Handle made, const std::string &original);

// The original's own extended attributes (user.*: a tag, a checksum, an
// origin URL) onto made.
int KeepUserAttributes(Handle made, const std::string &original);

// The mode a new file gets when asked for mode: the umask taken off.
FileMode NewFileMode(FileMode mode);

}  // namespace os
