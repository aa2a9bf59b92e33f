// RestOfLine: the characters from the cursor to the end of its line, which the
// RestOfLineMark of an expansion brings in with running numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "abbrev/expansion_output.h"
#include "kit/kit_types.h"

namespace vorkdemo {

inline constexpr char kRestOfLineMark = 0x10;
inline constexpr char kNumberMark = '#';

// Captures the rest of the cursor line into gLibrary.abbrev, its CR LF left out;
// a rest longer than the field keeps its beginning.
void CaptureRestOfLine(TextPos cursor);
std::string_view RestOfLine();
// Writes rest with each "#" replaced by the next value of the 8-bit counter.
void WriteNumberedRest(std::string_view rest, uint8_t &counter, ExpansionOutput &output);

}  // namespace vorkdemo
