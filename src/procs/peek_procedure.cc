#include "procs/peek_procedure.h"

#include <algorithm>
#include <cstring>

#include "editing/block_transfer.h"
#include "editing/line_commands.h"
#include "editor/editor_access.h"
#include "editor/popups.h"
#include "editor/served_window_list.h"
#include "editor/text_bytes.h"
#include "host/host.h"
#include "library_state.h"
#include "procs/proc_list.h"

namespace vorkdemo {

namespace {
constexpr char kOpenParenthesis = '(';
constexpr std::string_view kDoWord = "DO";
constexpr std::string_view kProcedureHeading = "PROCEDURE";
constexpr std::string_view kFunctionHeading = "FUNCTION";

// Option words the peek window is given.
constexpr uint16_t kOptionPeekOn = 0xFFFF;
constexpr uint16_t kOptionAEPeek = 0;

// DO as a command word: the two letters in either case and a blank or the
// line's end after them, so a name such as DOIT keeps its first letters.
bool IsDoWord(const char *line, uint32_t length, uint32_t pos) {
  if (pos + kDoWord.size() > length) return false;
  for (size_t i = 0; i < kDoWord.size(); ++i) {
    if (WithoutCaseBit(ByteAt(line, pos + i)) != kDoWord[i]) return false;
  }
  return pos + kDoWord.size() == length || IsBlankOrControl(line[pos + kDoWord.size()]);
}

char *LineBuffer() { return gLibrary.settings.chunk.text; }

// The cursor line is in the LineBuffer and its start is the saved position:
// takes the name there to the start of the LineBuffer and gives its length.
uint16_t TakeName() {
  if (!TestFlag(kWindowServed)) return 0;
  const TextPos lineStart = gLibrary.host.savedPos;
  const TextPos cursor = GetCursorPos();
  const TextPos lineEnd = LineStartPos(CurrentLine() + 1);
  const uint32_t lineLength = std::min(lineEnd - lineStart, static_cast<uint32_t>(kLineBufferSize));
  // The capture leaves an empty line's LineBuffer as it was; such a line, read
  // here as it is, names nothing.
  if (lineLength > 0 && lineLength <= kLineEndLength) CopyText(lineStart, lineEnd - 1, LineBuffer());
  const std::string_view name = NameAt(LineBuffer(), lineLength, cursor - lineStart);
  // No name is an empty view without an address, which memmove must not see.
  if (!name.empty()) std::memmove(LineBuffer(), name.data(), name.size());
  return static_cast<uint16_t>(name.size());
}

// Closes the peek window the command was pressed in and goes back to its source.
void LeavePeekWindow() {
  PeekState &peek = gLibrary.procs.peek;
  RemoveServedWindow(peek.peekWindow);
  peek.peekWindow = 0;
  CloseEditor(kCloseAsking);
  gLibrary.host.currentWindow = peek.sourceWindow;
  HostWindowShow(peek.sourceWindow, kBringToFront);
}

// Builds the list of the current window's text without showing it; true when
// it is the list of this text as it stands.
bool BuildListQuietly() {
  ProcList &list = gLibrary.procs.list;
  SetFlag(kWholeTextSelection);
  const uint32_t textLength = ReadEditorEnv(kEnvDirectionRead);
  ClearFlag(kWholeTextSelection);
  list.stopLine = LastLineOf(textLength);
  list.firstLine = 0;
  SetFlag(kKeepEnvRecord);
  ProcedureList();
  ClearFlag(kKeepEnvRecord);
  // A failed scan leaves an older list behind, which is not this text's.
  return TestFlag(kProcListValid) && list.builtFor == gLibrary.host.currentWindow &&
         list.lastLine == list.stopLine;
}

// Finds the name in the list: the last of the first run of items that begin
// with it. Sets the start and end lines and the function mark.
bool LookUpName() {
  ProcList &list = gLibrary.procs.list;
  PeekState &peek = gLibrary.procs.peek;
  bool found = false;
  for (uint16_t i = 0; i < list.itemCount; ++i) {
    char *text = list.itemText.data();
    HostPopupItemText(list.popup, i, text, kProcItemTextSize);
    text[kProcItemTextSize - 1] = 0;
    if (peek.nameLength > 0 && std::strncmp(text, LineBuffer(), peek.nameLength) == 0) {
      peek.startLine = list.lineTable[i];
      peek.functionMark = text[peek.nameLength] == kOpenParenthesis;
      found = true;
    } else if (found) {
      peek.endLine = list.lineTable[i];
      return true;
    }
  }
  peek.endLine = list.stopLine;
  return found;
}

// The heading "PROCEDURE name" or "FUNCTION name", built in the LineBuffer
// over the name.
const char *BuildHeading() {
  const PeekState &peek = gLibrary.procs.peek;
  const std::string_view keyword = peek.functionMark ? kFunctionHeading : kProcedureHeading;
  char *buffer = LineBuffer();
  std::memmove(buffer + keyword.size() + 1, buffer, peek.nameLength);
  keyword.copy(buffer, keyword.size());
  buffer[keyword.size()] = kSpace;
  buffer[keyword.size() + 1 + peek.nameLength] = 0;
  return buffer;
}

void OpenPeekWindow() {
  PeekState &peek = gLibrary.procs.peek;
  EditorEnv &env = gLibrary.host.env;
  env.selStart = LineStartPos(peek.startLine);
  env.selEnd = LineStartPos(peek.endLine) - 1;
  const char *heading = BuildHeading();
  std::memcpy(gLibrary.settings.transferFileName, kPeekFileName, sizeof kPeekFileName);
  SetFlag(kKeepEnvRecord);
  WriteBlockToFile();
  ClearFlag(kKeepEnvRecord);

  const PlacementPoint point = PlaceNearWindow();
  const WindowHandle source = gLibrary.host.currentWindow;
  const WindowHandle opened = HostOpenEditor(kPeekFileName, kOpenPeekMode);
  if (opened == 0) return;
  peek.sourceWindow = source;
  peek.peekWindow = opened;
  gLibrary.host.currentWindow = opened;
  SetCursorPos(0);
  HostWindowText(opened, heading);
  ReadEditorEnv(kEnvDirectionRead);
  HostWindowPlace(opened, point.column, point.row, kPlaceMove);
  env.option94 = kOptionPeekOn;
  env.option9A = kOptionPeekOn;
  env.optionA0 = kOptionPeekOn;
  env.optionAE = kOptionAEPeek;
  ReadEditorEnv(kEnvDirectionWrite);
}
}  // namespace

std::string_view NameAt(const char *line, uint32_t length, uint32_t offset) {
  if (offset >= length) return {};
  uint32_t pos = SkipLeadingBlanks(line, length, offset, true);
  if (IsDoWord(line, length, pos)) pos = SkipLeadingBlanks(line, length, pos + kDoWord.size(), true);
  uint32_t end = pos;
  while (end < length && end - pos < kPeekNameLimit && !IsBlankOrControl(line[end]) &&
         line[end] != kOpenParenthesis) {
    ++end;
  }
  return std::string_view(line + pos, end - pos);
}

CommandResult PeekProcedure() {
  CaptureLine();
  PeekState &peek = gLibrary.procs.peek;
  peek.nameLength = TakeName();
  if (peek.peekWindow != 0 && gLibrary.host.currentWindow == peek.peekWindow) LeavePeekWindow();
  if (BuildListQuietly() && LookUpName()) OpenPeekWindow();
  return kHandled;
}

}  // namespace vorkdemo
