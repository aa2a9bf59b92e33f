#include "abbrev/rest_of_line.h"

#include <algorithm>
#include <cstdio>

#include "editor/editor_access.h"
#include "editor/text_bytes.h"
#include "library_state.h"

namespace vorkdemo {

namespace {

constexpr int kCounterDigits = 3;  // the 8-bit counter reaches 255

}  // namespace

void CaptureRestOfLine(TextPos cursor) {
  AbbrevState &abbrev = gLibrary.abbrev;
  abbrev.restOfLineCount = 0;
  // The next line's start is the text length on the last line, else just past the LF.
  TextPos end = LineStartPos(CurrentLine() + 1);
  // With the cursor at 10 before "ab" and CR LF, end goes from 14 to 12 and two characters are
  // kept.
  if (end > cursor && CharAt(end - 1) == kLineFeed) {
    --end;
    if (end > cursor && CharAt(end - 1) == kCarriageReturn) --end;
  }
  if (end <= cursor) return;
  uint32_t count = std::min<uint32_t>(end - cursor, kRestOfLineCapacity);
  // The last position is inclusive, hence the - 1; the return above guarantees a count of at least
  // 1.
  CopyText(cursor, cursor + count - 1, abbrev.restOfLine.data());
  abbrev.restOfLineCount = static_cast<uint16_t>(count);
}

std::string_view RestOfLine() {
  return {gLibrary.abbrev.restOfLine.data(), gLibrary.abbrev.restOfLineCount};
}

void WriteNumberedRest(std::string_view rest, uint8_t &counter, ExpansionOutput &output) {
  for (char c : rest) {
    if (c != kNumberMark) {
      output.Put(c);
      continue;
    }
    // Counting comes first, so numbering starts at 1; after 255 it wraps to 0.
    ++counter;
    char digits[kCounterDigits + 1];
    int length = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(counter));
    output.Append({digits, static_cast<size_t>(length)});
  }
}

}  // namespace vorkdemo
