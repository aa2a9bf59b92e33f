#include "editing/line_commands.h"

#include <algorithm>

#include "editor/editor_access.h"
#include "editor/text_bytes.h"
#include "library_state.h"

namespace vorkdemo {

namespace {

struct LineSpan {
  TextPos start;
  TextPos end;  // the next line's start; the text's end for the last line
};

LineSpan CursorLineSpan() {
  const uint32_t line = CurrentLine();
  LineSpan span{LineStartPos(line), LineStartPos(line + 1)};
  gLibrary.host.savedPos = span.start;
  return span;
}

// True when the line holds no character besides its line end. Looking at the
// bytes, not only the count, keeps a short last line without a line end.
bool IsEmptyLine(const LineSpan &span) {
  const uint32_t length = span.end - span.start;
  if (length == 0) return true;
  if (length > kLineEndLength) return false;
  char bytes[kLineEndLength];
  CopyText(span.start, span.end - 1, bytes);
  for (uint32_t i = 0; i < length; ++i) {
    if (!IsLineEndByte(bytes[i])) return false;
  }
  return true;
}
}  // namespace

CommandResult DeleteLine() {
  const LineSpan span = CursorLineSpan();
  SelectRange(span.start, span.end);
  DeleteSelection();
  return kHandled;
}

CommandResult CaptureLine() {
  if (!TestFlag(kWindowServed)) return kNotHandled;
  const LineSpan span = CursorLineSpan();
  if (IsEmptyLine(span)) return kNotHandled;
  // A longer line keeps its first LineBuffer-full, which every reader is content with.
  const uint32_t count = std::min<uint32_t>(span.end - span.start, kLineBufferSize);
  char *buffer = gLibrary.settings.chunk.text;
  CopyText(span.start, span.start + count - 1, buffer);
  // The last line has no line end to stop a reader, which would run on into an
  // older capture: a terminator ends it instead (the buffer has room for one).
  if (!IsLineEndByte(buffer[count - 1])) buffer[count] = 0;
  return kNotHandled;
}

}  // namespace vorkdemo
