#include "editor/editor_access.h"

#include <array>
#include <cstring>
#include <vector>

#include "editor/text_bytes.h"
#include "host/host.h"
#include "library_state.h"
#include "machine/pc_services.h"

namespace vorkdemo {

namespace {
constexpr uint8_t kCharMask = 0xFF;
constexpr uint32_t kSkipTableSize = 256;
constexpr uint32_t kMaxPatternLength = 255;

WindowHandle Current() { return gLibrary.host.currentWindow; }
}  // namespace

uint32_t ReadEditorEnv(int16_t direction) {
  EditorEnv &env = gLibrary.host.env;
  // With kKeepEnvRecord set a read reuses the record as it stands; any other direction still goes
  // to the host.
  if (!(TestFlag(kKeepEnvRecord) && direction == kEnvDirectionRead)) HostEditorEnv(Current(), &env, direction);
  // The bounds are changed in the record itself, so callers that take selStart and selEnd from it
  // also work on the whole text.
  if (TestFlag(kWholeTextSelection)) {
    env.selStart = 0;
    env.selEnd = env.textLength;
    return env.textLength;
  }
  return env.selEnd - env.selStart;
}

TextPos GetCursorPos() { return HostEditorPos(Current(), 0, kPosGetCursor); }
void SetCursorPos(TextPos pos) { HostEditorPos(Current(), pos, kPosSetCursor); }
uint32_t LineOfPos(TextPos pos) { return HostEditorPos(Current(), pos, kPosLineOf); }
TextPos LineStartPos(uint32_t line) { return HostEditorPos(Current(), line, kPosLineStart); }
uint32_t CurrentLine() { return LineOfPos(GetCursorPos()); }

void GoToLine(uint32_t line) {
  gLibrary.host.savedPos = LineStartPos(line);
  SetCursorPos(gLibrary.host.savedPos);
}

// Scrolls only when savedPos is out of view; savedPos must already belong to the current window.
void ShowSavedPos() {
  if (HostPosVisible(Current(), gLibrary.host.savedPos) == 0) HostScrollTo(Current(), gLibrary.host.savedPos);
}

void InsertText(const char *text, uint32_t length) { HostInsertText(Current(), text, length); }

// The rest goes out even when it is empty: a length that is an exact multiple of kPieceSize ends
// with an insert of 0 characters.
void InsertTextChunked(const char *text, uint32_t length) {
  while (length >= kPieceSize) {
    InsertText(text, kPieceSize);
    text += kPieceSize;
    length -= kPieceSize;
  }
  InsertText(text, length);
}

// Both ends are inclusive, so callers holding an exclusive end pass end - 1, and an empty range
// cannot be expressed.
void CopyText(TextPos first, TextPos last, char *buffer) { HostCopyText(Current(), first, last, buffer); }

char CharAt(TextPos pos) {
  char c = 0;
  CopyText(pos, pos, &c);
  return c;
}

void CopyTextChunked(TextPos start, TextPos end, char *buffer) {
  while (end - start >= kPieceSize) {
    CopyText(start, start + kPieceSize - 1, buffer);
    buffer += kPieceSize;
    start += kPieceSize;
  }
  // An empty rest copies nothing rather than asking for an inverted range.
  if (end > start) CopyText(start, end - 1, buffer);
}

void SelectRange(TextPos start, TextPos end) { HostSelect(Current(), start, end); }
void DeleteSelection() { HostDeleteSelection(Current()); }
void ClipboardCopy() { HostClipboard(Current(), kClipboardCopy); }
void ClipboardPaste() { HostClipboard(Current(), kClipboardPaste); }
void SaveEditor() { HostSaveEditor(Current()); }
int16_t CloseEditor(int16_t option) { return HostCloseEditor(Current(), option); }
uint8_t ReadKey() { return static_cast<uint8_t>(HostReadKey() & kCharMask); }

uint16_t ScreenRows() { return static_cast<uint16_t>(VideoLastRow() + 1); }
uint16_t ScreenColumns() { return VideoColumns(); }

void LowerCase(char *buffer, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) buffer[i] = LowerCaseByte(buffer[i]);
}

void UpperCase(char *buffer, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) buffer[i] = UpperCaseByte(buffer[i]);
}

SearchResult SearchBytes(const char *pattern, uint32_t patternLength, const char *text, uint32_t textLength) {
  SearchResult result;
  if (patternLength == 0 || patternLength > kMaxPatternLength || patternLength > textLength) return result;
  // A pattern held in the LineBuffer would be overwritten by the skip table.
  std::array<uint8_t, kMaxPatternLength> patternCopy;
  std::memcpy(patternCopy.data(), pattern, patternLength);
  const uint8_t *pat = patternCopy.data();
  auto *skip = reinterpret_cast<uint8_t *>(gLibrary.settings.chunk.text);
  // So would a text that reaches into the table's bytes: search a copy of it.
  std::vector<uint8_t> textCopy;
  const auto *txt = reinterpret_cast<const uint8_t *>(text);
  const auto textAt = reinterpret_cast<uintptr_t>(txt);
  const auto tableAt = reinterpret_cast<uintptr_t>(skip);
  if (textAt < tableAt + kSkipTableSize && tableAt < textAt + textLength) {
    textCopy.assign(txt, txt + textLength);
    txt = textCopy.data();
  }
  const uint32_t m = patternLength;
  // The skip table lives in the LineBuffer, as the shared work buffer's first bytes.
  static_assert(kSkipTableSize <= kLineBufferSize);
  for (uint32_t b = 0; b < kSkipTableSize; ++b) skip[b] = static_cast<uint8_t>(m);
  // Each byte gets its distance from the pattern's end, later occurrences overriding earlier ones.
  // For "abcab" a is 1, c is 2 and bytes not in the pattern are 5; b gets 3 here, then 0 below as
  // the final byte.
  for (uint32_t i = 0; i + 1 < m; ++i) skip[pat[i]] = static_cast<uint8_t>(m - 1 - i);
  skip[pat[m - 1]] = 0;

  // The index last marks where the pattern's final byte would lie. Searching "xxcabcab" for
  // "abcab", last = 4 fails on comparison and moves to 5, where c skips 2 to 7, and the match
  // starts at 7 - 4 = 3.
  for (uint32_t last = m - 1; last < textLength;) {
    const uint8_t step = skip[txt[last]];
    if (step != 0) {
      last += step;
      continue;
    }
    uint32_t k = 0;
    while (k < m && txt[last - k] == pat[m - 1 - k]) ++k;
    if (k == m) {
      result.found = true;
      result.position = last - (m - 1);
      // Set on a hit only; a failed search leaves the earlier matchPos.
      gLibrary.host.matchPos = result.position;
      return result;
    }
    ++last;
  }
  return result;
}

}  // namespace vorkdemo
