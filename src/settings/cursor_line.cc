#include "settings/cursor_line.h"

#include "editor/text_bytes.h"

namespace vorkdemo {

namespace {
constexpr unsigned char kFirstPrintable = 0x20;
}  // namespace

const char *CursorLineText(char *lineBuffer) {
  int kept = 0;
  for (int i = 0; i < kCursorLineScan; ++i) {
    const char c = lineBuffer[i];
    // A terminator ends the text too: what lies behind it is stale.
    if (c == kCarriageReturn || c == 0) break;
    if (static_cast<unsigned char>(c) >= kFirstPrintable) lineBuffer[kept++] = c;
  }
  lineBuffer[kept] = 0;
  return lineBuffer;
}

}  // namespace vorkdemo
