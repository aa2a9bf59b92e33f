// PrefixLines: the line-prefix pass behind Ctrl+Right, Ctrl+Left and Ctrl+K. It
// puts a prefix (the indent unit or the comment marker) in front of each line
// the selection spans, or takes it away, stopping at the first line without it.
#pragma once

#include <cstdint>
#include <string_view>

#include "editing/editing_state.h"
#include "host/command_result.h"

namespace vorkdemo {

enum class PrefixDirection : uint8_t { Add, Remove };
enum class PrefixKind : uint8_t { Unit, Marker };

inline constexpr char kCommentMarker = '*';
// The largest IndentStep whose reads fit the prefix buffer: a line feed and
// the unit, or a line feed, the blanks and the marker. Larger settings act as
// these.
inline constexpr uint8_t kMaxUnitIndentStep = kPrefixBufferSize - 1;
inline constexpr uint8_t kMaxMarkerIndentStep = kPrefixBufferSize - 2;

// The pass keeps 16-bit line numbers; a block reaching past this line is left
// alone rather than worked on lines of the wrong number.
inline constexpr uint32_t kLastPassLine = UINT16_MAX;

// What a remove pass finds at the start of a line.
struct PrefixFinding {
  bool carries = false;             // the line carries the prefix
  uint8_t skip = 0;                 // characters kept in front (a leading line feed)
  uint8_t removeCount = 0;          // characters to take away after them
  bool blanksBeforeMarker = false;  // the marker stands behind blanks
};

// Examines the first characters of a line, as read (no further than its line
// end). Line-end characters are never counted as removable blanks.
PrefixFinding ExaminePrefix(std::string_view lineStart, PrefixKind kind, uint8_t step);

// IndentStep as the pass uses it: capped to what the prefix buffer holds.
uint8_t PassIndentStep(PrefixKind kind);

// Returns kNotHandled when there was nothing to do (empty selection, a
// selection within one line, a unit of no characters), kHandled after a pass.
CommandResult PrefixLines(PrefixDirection direction, PrefixKind kind);

CommandResult ShiftLinesLeft();
CommandResult ShiftLinesRight();

}  // namespace vorkdemo
