// OpenBackupCopy (Ctrl+N): saves the whole text of the current window under its
// file name with the extension BAK and opens that copy in a new window.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/command_result.h"

namespace vorkdemo {

inline constexpr std::string_view kBackupExtension = "BAK";

// The backup name of fileName: its extension (after the last "." of its last
// component) replaced by BAK, or ".BAK" appended when it has none. Written
// zero-terminated into out; false, with out untouched, when the name is empty or
// the backup name would not fit in capacity - 1 characters.
bool FormBackupName(std::string_view fileName, char *out, size_t capacity);

// The extension of fileName's last component; empty when it has none.
std::string_view FileExtension(std::string_view fileName);

CommandResult OpenBackupCopy();

}  // namespace vorkdemo
