#include "line_edits.h"

#include <algorithm>

namespace lsp {
namespace {

constexpr std::string_view kBlanks = " \t";

struct Line {
  std::string_view lead;  // leading blanks
  std::string_view rest;  // the rest, line end included
};

// Splits at LFs; a last line without a line end is a line too ("" is none).
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(line.size());
    size_t lead = line.find_first_not_of(kBlanks);
    if (lead == std::string_view::npos) lead = line.size();
    lines.push_back({line.substr(0, lead), line.substr(lead)});
  }
  return lines;
}

bool BlankLine(const Line &line) { return line.rest.find_first_not_of("\r\n") == std::string_view::npos; }

uint32_t Units(std::string_view bytes) { return static_cast<uint32_t>(bytes.size()); }

}  // namespace

std::vector<LineEdit> LineEdits(std::string_view before, std::string_view after) {
  const std::vector<Line> old = SplitLines(before);
  const std::vector<Line> now = SplitLines(after);
  std::vector<LineEdit> edits;
  edits.reserve(old.size());
  size_t j = 0;
  bool aligned = true;
  for (uint32_t i = 0; i < old.size(); ++i) {
    if (j < now.size() && old[i].rest == now[j].rest) {
      if (old[i].lead != now[j].lead) {
        edits.push_back({{{i, 0}, {i, Units(old[i].lead)}}, std::string(now[j].lead)});
      }
      ++j;
    } else if (BlankLine(old[i])) {
      // Dropped: the line with its line end.
      edits.push_back({{{i, 0}, {i + 1, 0}}, {}});
    } else {
      aligned = false;
      break;
    }
  }
  if (aligned && j == now.size()) return edits;
  // Not a re-indentation of before: the text as a whole.
  Position end{static_cast<uint32_t>(old.size()), 0};
  if (!before.empty() && before.back() != '\n') {
    --end.line;
    end.character = Units(old.back().lead) + Units(old.back().rest);
  }
  return {{{{0, 0}, end}, std::string(after)}};
}

}  // namespace lsp
