// Bookmarks (Ctrl+B): four line marks per served window, kept by the window's
// position in the ServedWindowList; a jump onto the line it would go to goes
// back to the ReturnLine instead.
#pragma once

#include <cstdint>

#include "host/command_result.h"

namespace vorkdemo {

// Bookmark lines are 16-bit; a cursor past this line neither sets nor jumps.
inline constexpr uint32_t kLastBookmarkLine = UINT16_MAX;

CommandResult Bookmark();

}  // namespace vorkdemo
