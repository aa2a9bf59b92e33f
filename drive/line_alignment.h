// LineAlignment: which line of a re-indented text each line of the original
// became. Re-indentation changes only leading spaces and TABs and may drop
// blank lines, so the two texts pair up line by line; anything else means the
// result is not a re-indentation of the original, and no pairing is given.
// Lines end at each LF, the LF included.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace drive {

// The text's lines, each with its line end; a last line without one counts.
std::vector<std::string_view> SplitLines(std::string_view text);

struct LineAlignment {
  std::vector<std::string_view> original;
  std::vector<std::string_view> result;
  // For each original line, the index of its result line; none when dropped.
  std::vector<std::optional<size_t>> resultOf;
};

// None when result differs from original other than in leading blanks and
// dropped blank lines.
std::optional<LineAlignment> AlignLines(std::string_view original, std::string_view result);

}  // namespace drive
