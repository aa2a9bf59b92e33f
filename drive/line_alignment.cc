/*
 * Splits two texts into lines and pairs them in one forward pass, skipping original lines that
 * were dropped. The lines are views, so both texts must outlive the alignment.
 */
#include "drive/line_alignment.h"

namespace drive {

namespace {

std::string_view WithoutLeadingBlanks(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// Blank as the engine drops it: nothing but blanks before the line end.
bool Blank(std::string_view line) {
  const std::string_view rest = WithoutLeadingBlanks(line);
  return rest.empty() || rest == "\n" || rest == "\r\n" || rest == "\r";
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // The LF stays with its line: "a\nb" gives "a\n" and "b", while "a\n" gives one line and an
    // empty text none.
    const size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::optional<LineAlignment> AlignLines(std::string_view original, std::string_view result) {
  LineAlignment alignment{SplitLines(original), SplitLines(result), {}};
  alignment.resultOf.reserve(alignment.original.size());
  size_t next = 0;
  for (const std::string_view line : alignment.original) {
    // Equality is tried before dropping, so of two equal blank lines with one left, the first is
    // paired and the second gets none.
    if (next < alignment.result.size() &&
        WithoutLeadingBlanks(line) == WithoutLeadingBlanks(alignment.result[next])) {
      alignment.resultOf.emplace_back(next++);
    } else if (Blank(line)) {
      alignment.resultOf.emplace_back(std::nullopt);
    } else {
      return std::nullopt;
    }
  }
  // Result lines left over were never in the original.
  if (next != alignment.result.size()) return std::nullopt;
  return alignment;
}

}  // namespace drive
