// The POSIX side's rename that never replaces, relative to an open folder, for
// the writers that run in a signal handler too.
#pragma once

namespace os {

// 0 or the errno value (EEXIST: to is taken). Async-signal-safe.
int RenameNoReplaceAt(int folder, const char *from, const char *to);

}  // namespace os
