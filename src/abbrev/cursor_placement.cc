#include "abbrev/cursor_placement.h"

#include <string_view>

#include "editor/text_bytes.h"

namespace vorkdemo {

CursorPlacement PlaceCursor(char *output, uint16_t length, bool noAutoClose) {
  std::string_view text(output, length);
  size_t open = text.rfind('(');
  if (open != std::string_view::npos) {
    if (open + 1 < length && output[open + 1] == ')') return {length, 0, false};
    // For "if (x" the length is 5 and open is 3, so the cursor goes back 1, to just before the x.
    if (noAutoClose) return {length, static_cast<uint16_t>(length - open - 1), false};
    output[open + 1] = ')';
    return {static_cast<uint16_t>(open + 2), 0, true};
  }
  size_t mark = text.rfind(kCursorMark);
  if (mark == std::string_view::npos) return {length, 0, false};
  output[mark] = kSpace;
  return {length, static_cast<uint16_t>(length - mark), false};
}

}  // namespace vorkdemo
