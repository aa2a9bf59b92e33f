// Where the cursor stands after an expansion: after the last "(", which gets an
// automatic ")" unless NoAutoClose is set, or else on the last CursorMark.
#pragma once

#include <cstdint>

namespace vorkdemo {

inline constexpr char kCursorMark = static_cast<char>(0xFB);

struct CursorPlacement {
  uint16_t length;     // the output's length afterwards
  uint16_t backCount;  // characters between the cursor and the end of the insertion
  bool passLeft;       // the routed key becomes Left, so the host steps back into "()"
};

// May rewrite the output in place (the ")" added, the CursorMark made a space).
// The buffer holds at least one byte beyond length for the ")".
CursorPlacement PlaceCursor(char *output, uint16_t length, bool noAutoClose);

}  // namespace vorkdemo
