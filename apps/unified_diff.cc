#include "unified_diff.h"

#include <algorithm>
#include <vector>

#include "drive/line_alignment.h"

namespace {

constexpr size_t kContext = 3;
constexpr std::string_view kNoLineEnd = "\\ No newline at end of file\n";

void AppendLine(std::string &diff, char mark, std::string_view line) {
  diff += mark;
  diff += line;
  if (!line.ends_with('\n')) {
    diff += '\n';
    diff += kNoLineEnd;
  }
}

// The "--- a/NAME" and "+++ b/NAME" lines. patch takes a name up to its first
// blank unless a TAB ends it, so a name with a space gets one (as git does).
std::string Header(const std::string &name) {
  const std::string end = name.find(' ') == std::string::npos ? "\n" : "\t\n";
  return "--- a/" + name + end + "+++ b/" + name + end;
}

// A hunk's range: "START,COUNT", the start being the line before when empty.
std::string Span(size_t before, size_t count) {
  return std::to_string(count == 0 ? before : before + 1) + "," + std::to_string(count);
}

}  // namespace

std::optional<std::string> ReindentDiff(const std::string &name, std::string_view original,
                                        std::string_view result) {
  const std::optional<drive::LineAlignment> alignment = drive::AlignLines(original, result);
  if (!alignment) return std::nullopt;
  const drive::LineAlignment &a = *alignment;
  const size_t count = a.original.size();
  std::vector<bool> same(count);
  std::vector<size_t> keptBefore(count + 1, 0);  // result lines before original line i
  for (size_t i = 0; i < count; ++i) {
    same[i] = a.resultOf[i] && a.result[*a.resultOf[i]] == a.original[i];
    keptBefore[i + 1] = keptBefore[i] + (a.resultOf[i] ? 1 : 0);
  }
  std::string diff;
  size_t i = 0;
  while (i < count) {
    while (i < count && same[i]) ++i;
    if (i == count) break;
    // A hunk runs on while the next change is near enough to share context.
    const size_t start = i > kContext ? i - kContext : 0;
    size_t lastChange = i;
    for (size_t k = i; k < count && k <= lastChange + 2 * kContext; ++k) {
      if (!same[k]) lastChange = k;
    }
    const size_t end = std::min(count, lastChange + kContext + 1);
    if (diff.empty()) diff = Header(name);
    diff += "@@ -" + Span(start, end - start) + " +" + Span(keptBefore[start], keptBefore[end] - keptBefore[start]) +
            " @@\n";
    for (size_t k = start; k < end;) {
      if (same[k]) {
        AppendLine(diff, ' ', a.original[k++]);
        continue;
      }
      size_t runEnd = k;
      while (runEnd < end && !same[runEnd]) ++runEnd;
      for (size_t m = k; m < runEnd; ++m) AppendLine(diff, '-', a.original[m]);
      for (size_t m = k; m < runEnd; ++m) {
        if (a.resultOf[m]) AppendLine(diff, '+', a.result[*a.resultOf[m]]);
      }
      k = runEnd;
    }
    i = end;
  }
  return diff;
}

bool DiffableName(std::string_view name) { return name.find_first_of("\t\r\n") == std::string_view::npos; }
