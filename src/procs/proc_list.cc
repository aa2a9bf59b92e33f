#include "procs/proc_list.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "editor/editor_access.h"
#include "editor/popups.h"
#include "editor/text_bytes.h"
#include "host/host.h"
#include "host/locked_block.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
// Both keywords in one text: PROCEDURE, then FUNCTION.
constexpr char kKeywordTexts[] = "PROCEDUREFUNCTION";
constexpr size_t kProcedureLength = 9;
constexpr size_t kFunctionLength = 8;
struct Keyword {
  std::string_view text;
  bool isFunction;
};
constexpr Keyword kProcedure{std::string_view(kKeywordTexts, kProcedureLength), false};
constexpr Keyword kFunction{std::string_view(kKeywordTexts + kProcedureLength, kFunctionLength), true};
static_assert(kProcedureLength + kFunctionLength + 1 == sizeof kKeywordTexts);
constexpr std::string_view kFunctionMark = "()";

constexpr uint8_t kLastControlByte = 10;
constexpr uint8_t kEquals = '=';
constexpr uint16_t kFewestLines = 2;  // a last line number below this: nothing to list
constexpr uint32_t kLargestLine = 0xFFFF;
constexpr uint16_t kScanBlockSize = kPieceSize + kCopyTerminatorRoom;

// The keyword whose first two letters stand at pos, in either case.
const Keyword *Candidate(const char *chunk, uint32_t length, uint32_t pos) {
  if (pos + 1 >= length) return nullptr;
  const auto first = static_cast<char>(WithoutCaseBit(ByteAt(chunk, pos)));
  const auto second = static_cast<char>(WithoutCaseBit(ByteAt(chunk, pos + 1)));
  for (const Keyword *keyword : {&kFunction, &kProcedure}) {
    if (first == keyword->text[0] && second == keyword->text[1]) return keyword;
  }
  return nullptr;
}

// Whether the whole keyword and a blank after it stand at pos; where the name
// begins when they do.
bool MatchKeyword(char *chunk, uint32_t length, uint32_t pos, const Keyword &keyword, uint32_t &after) {
  const uint32_t end = std::min<uint32_t>(pos + keyword.text.size(), length);
  UpperCase(chunk + pos, end - pos);
  if (pos + keyword.text.size() >= length) return false;
  if (std::string_view(chunk + pos, keyword.text.size()) != keyword.text) return false;
  if (!IsSpaceOrTab(chunk[end])) return false;
  after = end + 1;
  return true;
}

// The start of the next line that begins with a candidate's two letters,
// counting the lines passed; length when the chunk holds no further one. A
// line ends at its LF, as the host and the indentation engine count lines: a
// lone CR stays within its line.
uint32_t NextCandidateLine(const char *chunk, uint32_t length, uint32_t pos, uint16_t &lineCounter) {
  for (;;) {
    const void *found = pos < length ? std::memchr(chunk + pos, kLineFeed, length - pos) : nullptr;
    if (found == nullptr) return length;
    const auto lf = static_cast<uint32_t>(static_cast<const char *>(found) - chunk);
    // The line end of the chunk's last line starts no further line.
    if (lf + 1 >= length) return length;
    ++lineCounter;
    pos = SkipLeadingBlanks(chunk, length, lf + 1, false);
    if (Candidate(chunk, length, pos) != nullptr) return pos;
  }
}

// The chunk's end line after next: the line at one piece's distance, but past
// the next line even when that line alone is longer than a piece.
uint32_t ChunkEndLine(uint32_t next, uint32_t stopLine, TextPos stopPos, bool &last) {
  const TextPos chunkStart = LineStartPos(next);
  if (static_cast<uint64_t>(chunkStart) + kPieceSize >= stopPos) {
    last = true;
    return stopLine;
  }
  return std::max(LineOfPos(chunkStart + kPieceSize), next + 1);
}

void Scan(char *block) {
  ProcList &list = gLibrary.procs.list;
  const TextPos stopPos = LineStartPos(list.stopLine);
  uint16_t lineCounter = list.firstLine;
  uint32_t next = list.firstLine;
  for (bool last = false; !last;) {
    const TextPos chunkStart = LineStartPos(next);
    next = ChunkEndLine(next, list.stopLine, stopPos, last);
    const TextPos chunkEnd = LineStartPos(next);
    // A line longer than a piece is scanned by its first piece.
    const uint32_t length = std::min(chunkEnd > chunkStart ? chunkEnd - chunkStart : 0, kPieceSize);
    if (length > 0) CopyText(chunkStart, chunkStart + length - 1, block);
    ScanChunk(block, length, lineCounter);
  }
}

void BuildList() {
  ProcList &list = gLibrary.procs.list;
  list.lastLine = list.stopLine;
  if (list.popupExists) {
    HostPopupState(list.popup, kPopupRelease);
    list.popupExists = false;
  }
  ClearFlag(kProcListValid);
  const LockedBlock block(kScanBlockSize);
  if (block.data() == nullptr) {
    gLibrary.settings.transferResult = kProcListNoMemory;
    return;
  }
  list.popup = NewPopup();
  list.popupExists = true;
  list.choice = 0;
  SetFlag(kProcListValid);
  list.builtFor = gLibrary.host.currentWindow;
  list.itemCount = 0;
  Scan(block.data());
  if (list.itemCount == 0) AddPopupItem(list.popup, kNoProcedures);
  ShowProcList();
}
}  // namespace

void AddProcedure(const char *chunk, uint32_t length, uint32_t pos, bool isFunction, uint16_t lineCounter) {
  ProcList &list = gLibrary.procs.list;
  // Definitions past the table's end are left out of the list.
  if (list.itemCount >= kProcLineTableSize) return;
  list.lineTable[list.itemCount++] = static_cast<uint16_t>(lineCounter - 1);
  pos = SkipLeadingBlanks(chunk, length, pos, true);
  char *text = list.itemText.data();
  size_t n = 0;
  while (n < kProcNameLimit && pos + n < length && !IsBlankOrControl(chunk[pos + n])) {
    text[n] = chunk[pos + n];
    ++n;
  }
  if (isFunction) {
    kFunctionMark.copy(text + n, kFunctionMark.size());
    n += kFunctionMark.size();
  }
  text[n] = 0;
  AddPopupItem(list.popup, text);
}

void ScanChunk(char *chunk, uint32_t length, uint16_t &lineCounter) {
  ++lineCounter;
  uint32_t pos = SkipLeadingBlanks(chunk, length, 0, true);
  while (pos < length) {
    if (const Keyword *keyword = Candidate(chunk, length, pos)) {
      uint32_t nameStart = 0;
      if (MatchKeyword(chunk, length, pos, *keyword, nameStart)) {
        pos = nameStart;
        AddProcedure(chunk, length, pos, keyword->isFunction, lineCounter);
      }
    }
    pos = NextCandidateLine(chunk, length, pos, lineCounter);
  }
}

uint32_t SkipLeadingBlanks(const char *text, uint32_t length, uint32_t pos, bool equalsToo) {
  while (pos < length) {
    const uint8_t b = ByteAt(text, pos);
    if (!(b <= kLastControlByte || b == kSpace || (equalsToo && b == kEquals))) break;
    ++pos;
  }
  return pos;
}

uint16_t LastLineOf(TextPos textLength) {
  // Lines past the 16-bit range are left out rather than wrapped around.
  return static_cast<uint16_t>(std::min(LineOfPos(textLength), kLargestLine));
}

void ShowProcList() {
  if (TestFlag(kKeepEnvRecord)) return;
  ProcList &list = gLibrary.procs.list;
  const PlacementPoint point = PlaceNearWindow();
  HostPlacePopup(list.popup, point.column, point.row);
  const int16_t chosen = HostRunPopup(list.popup, list.choice);
  HostPopupState(list.popup, kPopupHide);
  if (chosen == 0 || list.itemCount == 0 || list.choice >= list.itemCount) return;
  GoToLine(list.lineTable[list.choice]);
  ShowSavedPos();
}

CommandResult ProcedureList() {
  SetFlag(kWholeTextSelection);
  gLibrary.settings.transferResult = kProcListDone;
  ProcList &list = gLibrary.procs.list;
  if (gLibrary.host.currentWindow != list.builtFor) ClearFlag(kProcListValid);
  if (!TestFlag(kKeepEnvRecord)) {
    list.stopLine = LastLineOf(ReadEditorEnv(kEnvDirectionRead));
    list.firstLine = 0;
  }
  // A capped last line says nothing of lines added or removed: scan again.
  const bool sameLines = list.stopLine == list.lastLine && list.stopLine < kLargestLine;
  if (TestFlag(kProcListValid) && sameLines) {
    ShowProcList();
  } else {
    ShowBusy();
    if (list.stopLine < kFewestLines) {
      gLibrary.settings.transferResult = kProcListTooShort;
    } else {
      BuildList();
    }
    HideBusy();
  }
  ClearFlag(kWholeTextSelection);
  return kHandled;
}

}  // namespace vorkdemo
