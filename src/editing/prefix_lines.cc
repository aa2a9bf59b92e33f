#include "editing/prefix_lines.h"

#include <algorithm>

#include "editor/editor_access.h"
#include "editor/popups.h"
#include "editor/text_bytes.h"
#include "library_state.h"

namespace vorkdemo {

namespace {

// Characters a remove pass reads at a line start: a possible line feed, then
// the unit, or the blanks and the marker.
uint32_t ReadLength(PrefixKind kind, uint8_t step) {
  return kind == PrefixKind::Unit ? step + 1u : step + 2u;
}

void FillPrefixBuffer(PrefixKind kind, uint8_t step) {
  auto &buffer = gLibrary.editing.prefix.buffer;
  if (kind == PrefixKind::Marker) {
    buffer[0] = kCommentMarker;
  } else {
    std::fill_n(buffer.begin(), step, static_cast<char>(gLibrary.settings.indentChar));
  }
}

// Takes the prefix from line L; false when the line does not carry it.
bool RemovePrefix(uint16_t line, PrefixKind kind, uint8_t step) {
  auto &buffer = gLibrary.editing.prefix.buffer;
  const TextPos start = LineStartPos(line);
  SetCursorPos(start);
  // Reads stop at the next line's start, so a line is judged by its own text.
  const TextPos nextStart = LineStartPos(line + 1u);
  const uint32_t available = nextStart > start ? nextStart - start : 0;
  const uint32_t count = std::min(ReadLength(kind, step), available);
  if (count > 0) CopyText(start, start + count - 1, buffer.data());
  const PrefixFinding finding = ExaminePrefix(std::string_view(buffer.data(), count), kind, step);
  SetFlag(kBlanksBeforeMarker, finding.blanksBeforeMarker);
  if (!finding.carries) return false;
  if (finding.removeCount > 0) {
    const TextPos from = GetCursorPos() + finding.skip;
    SelectRange(from, from + finding.removeCount);
    DeleteSelection();
  }
  ClearFlag(kBlanksBeforeMarker);
  return true;
}

void RunPass(PrefixDirection direction, PrefixKind kind, uint8_t step, uint16_t last) {
  PrefixPass &pass = gLibrary.editing.prefix;
  const uint8_t insertLength = kind == PrefixKind::Marker ? 1 : step;
  while (pass.nextLine != last) {
    const uint16_t line = pass.nextLine;
    if (direction == PrefixDirection::Add) {
      SetCursorPos(LineStartPos(line));
      InsertText(pass.buffer.data(), insertLength);
    } else if (!RemovePrefix(line, kind, step)) {
      // The remaining lines stay as they are.
      pass.nextLine = last;
      break;
    }
    pass.nextLine = static_cast<uint16_t>(line + 1);
  }
}
}  // namespace

PrefixFinding ExaminePrefix(std::string_view lineStart, PrefixKind kind, uint8_t step) {
  PrefixFinding finding;
  size_t at = 0;
  if (!lineStart.empty() && lineStart[0] == kLineFeed) {
    finding.skip = 1;
    at = 1;
  }
  // Blanks of the line itself, at most step of them.
  uint8_t blanks = 0;
  while (blanks < step && at < lineStart.size() && !IsLineEndByte(lineStart[at]) && IsBlankOrControl(lineStart[at])) {
    ++blanks;
    ++at;
  }
  const bool lineGoesOn = at < lineStart.size() && !IsLineEndByte(lineStart[at]);
  if (kind == PrefixKind::Unit) {
    // A line that ends within the unit carries it: its blanks go, its line end stays.
    finding.carries = blanks == step || !lineGoesOn;
    finding.removeCount = blanks;
    return finding;
  }
  // The marker goes together with the blanks in front of it, however few.
  if (lineGoesOn && lineStart[at] == kCommentMarker) {
    finding.carries = true;
    finding.removeCount = static_cast<uint8_t>(blanks + 1);
    finding.blanksBeforeMarker = blanks > 0;
  }
  return finding;
}

uint8_t PassIndentStep(PrefixKind kind) {
  return std::min(gLibrary.settings.indentStep, kind == PrefixKind::Unit ? kMaxUnitIndentStep : kMaxMarkerIndentStep);
}

CommandResult PrefixLines(PrefixDirection direction, PrefixKind kind) {
  if (ReadEditorEnv(kEnvDirectionRead) == 0) return kNotHandled;
  const uint8_t step = PassIndentStep(kind);
  if (kind == PrefixKind::Unit && step == 0) return kNotHandled;
  const TextPos selStart = gLibrary.host.env.selStart;
  const TextPos selEnd = gLibrary.host.env.selEnd;
  SetFlag(kPrefixAdds, direction == PrefixDirection::Add);
  SetFlag(kPrefixIsMarker, kind == PrefixKind::Marker);
  ShowBusy();

  const uint32_t first = LineOfPos(selStart);
  const uint32_t last = LineOfPos(selEnd);
  PrefixPass &pass = gLibrary.editing.prefix;
  CommandResult result = kNotHandled;
  if (last <= kLastPassLine) {
    pass.firstLine = static_cast<uint16_t>(first);
    pass.nextLine = pass.firstLine;
    // The line holding the selection end is never part of the block.
    if (last > first) {
      FillPrefixBuffer(kind, step);
      RunPass(direction, kind, step, static_cast<uint16_t>(last));
      // The unit's lines stay selected, so the key can be repeated.
      if (kind == PrefixKind::Unit) SelectRange(LineStartPos(pass.firstLine), LineStartPos(pass.nextLine));
      result = kHandled;
    }
  }

  HideBusy();
  ClearFlag(kPrefixAdds);
  ClearFlag(kPrefixIsMarker);
  ClearFlag(kBlanksBeforeMarker);
  return result;
}

CommandResult ShiftLinesRight() { return PrefixLines(PrefixDirection::Add, PrefixKind::Unit); }
CommandResult ShiftLinesLeft() { return PrefixLines(PrefixDirection::Remove, PrefixKind::Unit); }

}  // namespace vorkdemo
