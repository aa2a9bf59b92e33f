// The crash folder: a folder of the user's own for the crash copies a file's
// own folder cannot take (full, read-only, NAME.SAV to NAME.SA9 all taken)
// and for those of windows without a file: $XDG_STATE_HOME/vork/crash, by
// default ~/.local/state/vork/crash. It is named at start, while that is
// safe, and made only at a crash, 0700 like every folder above it that it
// makes; one that is there already must be a folder of the user's own, and is
// kept at 0700.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace tui {

// The folder for these values of XDG_STATE_HOME and HOME (either may be null).
// A state folder that is not absolute is passed over, as the XDG base
// directories say. Empty when neither names a folder.
std::string CrashFolderFor(const char *stateHome, const char *home);

// Names the crash folder from the environment (without HOME: the home the
// password database gives the user).
void NameCrashFolder();
// The folder named; empty before NameCrashFolder, or when none is known.
const char *CrashFolder();

// Makes the crash folder and opens it: 0 or the errno value (EPERM: it is not
// the user's own; ENOTDIR: a link). Async-signal-safe.
int MakeCrashFolder();
// The folder opened by the last MakeCrashFolder that succeeded; copies are
// made in it through this descriptor, not its name.
int CrashFolderFd();

// Copies of one name in one second the folder takes (many windows without a
// file, files of one name from many folders).
constexpr int kMaxCrashFolderCopy = 999;

// The name of a copy there, zero-terminated in out: the folder, and the file's
// base name with its extension replaced by the time (UTC) and SAV, with n
// from 1 to 9 by SAn, and past that by the time, n and SAV: ORDERS.PRG at
// 2026-12-22 13:35:12 -> FOLDER/ORDERS-20261222-133512.SAV, n 12 ->
// FOLDER/ORDERS-20261222-133512-12.SAV; UNTITLED for a window without a file.
// False when it does not fit.
bool CrashFolderCopyName(std::string_view fileName, time_t when, int n, char *out, size_t size);

}  // namespace tui
