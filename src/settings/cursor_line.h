// The cursor line as VORKCALL 32 hands it to FoxPro: one line of printable text.
#pragma once

namespace vorkdemo {

inline constexpr int kCursorLineScan = 80;

// Rewrites the start of the LineBuffer in place: up to its first 80 bytes, up to
// a CR or the terminator, without control characters; gives the text.
const char *CursorLineText(char *lineBuffer);

}  // namespace vorkdemo
