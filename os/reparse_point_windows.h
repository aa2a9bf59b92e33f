// Which reparse points are links: symbolic links and junctions. Others (a file
// the cloud keeps, a deduplicated one) are the files themselves, whether a
// name is examined or a folder listed.
#pragma once

#include <windows.h>

namespace os {

inline bool IsLinkReparseTag(DWORD tag) { return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT; }

}  // namespace os
