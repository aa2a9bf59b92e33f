// The crash copy: on a fatal signal, every modified program window of the live
// Host is written next to its file as NAME.SAV (ORDERS.PRG -> ORDERS.SAV), in
// the file's own line-end style, so a crash never loses text. A name already
// taken is never replaced: the next free one of NAME.SA1 ... NAME.SA9 is
// used; a copy that cannot be written whole is removed. It runs inside a
// signal handler: plain system calls into fixed buffers, no allocation.
#pragma once

#include <cstddef>
#include <string_view>

namespace tui {

class LineEndKeeper;

// The copy's name, zero-terminated in out: the file name with its extension
// replaced by SAV, or with n a digit 1 to 9, by SAn (when the name before is
// taken). False when it does not fit.
bool CrashCopyName(std::string_view fileName, int n, char *out, size_t size);

// Writes the copies; gives how many were written.
int WriteCrashCopies(const LineEndKeeper &styles);

}  // namespace tui
