// PeekProcedure (Shift+F12): opens the definition of the procedure or function
// named at the cursor in a peek window of its own, labelled with its heading;
// pressed in the peek window it first closes it and goes back to the window it
// came from.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/command_result.h"

namespace vorkdemo {

inline constexpr int kPeekNameLimit = 10;
inline constexpr char kPeekFileName[] = "VORKTEMP.PRG";

// The name at offset in line[0, length): blanks and "=" skipped, then a DO
// command word and the blanks after it, then at most kPeekNameLimit bytes up to
// a blank, a control byte or "(". Empty when the line holds none there.
std::string_view NameAt(const char *line, uint32_t length, uint32_t offset);

CommandResult PeekProcedure();

}  // namespace vorkdemo
