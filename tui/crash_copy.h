// The crash copy: on a fatal signal, every modified program window of the live
// Host is written next to its file as NAME.SAV (ORDERS.PRG -> ORDERS.SAV), in
// the file's own line-end style, so a crash never loses text. A name already
// taken is never replaced: the next free one of NAME.SA1 ... NAME.SA9 is
// used; a copy that cannot be written whole is removed. Where the file's own
// folder takes no copy (full, read-only, every name taken), and for a window
// without a file, the copy goes to the crash folder (crash_folder.h). What
// went where, and what could not be saved at all and why, is kept as the
// lines of a report, written once the terminal is the shell's again. It runs
// inside a signal handler: plain system calls into fixed buffers, no
// allocation.
#pragma once

#include <cstddef>
#include <string_view>

namespace tui {

class LineEndKeeper;

// The last n of a copy's extension.
constexpr int kLastCopySuffix = 9;

// The copy's extension: .SAV for n 0, .SA1 ... .SA9 for n 1 to 9.
std::string_view CrashCopySuffix(int n);

// The copy's name, zero-terminated in out: the file name with its extension
// replaced by the suffix of n. False when it does not fit.
bool CrashCopyName(std::string_view fileName, int n, char *out, size_t size);

// Writes the copies and the report; gives how many copies were written.
int WriteCrashCopies(const LineEndKeeper &styles);

// The report of the last WriteCrashCopies: a line per modified window,
// "vork edit: crash copy of 'ORDERS.PRG' in 'ORDERS.SAV'", or "vork edit: no
// crash copy of 'ORDERS.PRG': REASON beside it, REASON in 'FOLDER'".
std::string_view CrashReport();

}  // namespace tui
