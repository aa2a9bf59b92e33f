#include "line_edits.h"

#include <algorithm>

namespace lsp {
namespace {

constexpr std::string_view kBlanks = " \t";
// Unchanged lines between two runs of changed ones go into one edit with them
// while they are fewer bytes than this: a client spends more on each edit
// (Emacs some milliseconds) than on a few KB of text. Far apart, runs are
// edits of their own, so a reply stays near the size of the changed lines.
constexpr size_t kMaxMergedGapBytes = 4096;
// The most lines one edit spans: a client may diff an edit's old and new text
// (Emacs does), at a cost that grows with both.
constexpr uint32_t kMaxLinesPerEdit = 1000;
// The byte a character the code page lacks is held as: a line holding it is
// never sent back, only its leading blanks.
constexpr char kUnmappedByte = '?';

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

// What re-indentation does to one line of before.
struct LineChange {
  enum Kind { Kept, Lead, Dropped } kind = Kept;
  std::string_view lead;  // the new leading blanks, for Lead
};

// Adds the changes of lines [first, last] as one edit: each line's new lead
// and its rest as it was, the last line's rest left out (the edit ends after
// its leading blanks), or the line with its line end when it was dropped.
void AddRun(std::vector<LineEdit> &edits, const std::vector<Line> &old, const std::vector<LineChange> &changes,
            uint32_t first, uint32_t last) {
  LineEdit edit;
  edit.range.start = {first, 0};
  for (uint32_t i = first; i <= last; ++i) {
    const LineChange &c = changes[i];
    if (c.kind == LineChange::Dropped) continue;
    edit.bytes += c.kind == LineChange::Lead ? c.lead : old[i].lead;
    if (i < last) edit.bytes += old[i].rest;
  }
  edit.range.end = changes[last].kind == LineChange::Dropped ? Position{last + 1, 0}
                                                             : Position{last, Units(old[last].lead)};
  edits.push_back(std::move(edit));
}

// A line whose rest may be sent back in an edit.
bool Resendable(const Line &line, bool heldUnmapped) {
  return !heldUnmapped || line.rest.find(kUnmappedByte) == std::string_view::npos;
}

}  // namespace

std::vector<LineEdit> LineEdits(std::string_view before, std::string_view after, EditGrouping grouping,
                                bool heldUnmapped) {
  const std::vector<Line> old = SplitLines(before);
  const std::vector<Line> now = SplitLines(after);
  std::vector<LineChange> changes(old.size());
  size_t j = 0;
  bool aligned = true;
  for (uint32_t i = 0; i < old.size(); ++i) {
    if (j < now.size() && old[i].rest == now[j].rest) {
      if (old[i].lead != now[j].lead) changes[i] = {LineChange::Lead, now[j].lead};
      ++j;
    } else if (BlankLine(old[i])) {
      changes[i].kind = LineChange::Dropped;
    } else {
      aligned = false;
      break;
    }
  }
  if (!aligned || j != now.size()) {
    // Not a re-indentation of before: the text as a whole.
    Position end{static_cast<uint32_t>(old.size()), 0};
    if (!before.empty() && before.back() != '\n') {
      --end.line;
      end.character = Units(old.back().lead) + Units(old.back().rest);
    }
    return {{{{0, 0}, end}, std::string(after)}};
  }
  // Neighbouring changed lines go into one edit, and runs apart by a few
  // short unchanged lines too: a client applies few large edits far faster
  // than many small ones. A run ends at a line that may not be sent back.
  std::vector<LineEdit> edits;
  const auto count = static_cast<uint32_t>(old.size());
  for (uint32_t i = 0; i < count;) {
    if (changes[i].kind == LineChange::Kept) {
      ++i;
      continue;
    }
    uint32_t last = i;
    const bool merged = grouping == EditGrouping::Neighbours;
    for (uint32_t next = i + 1; merged && next < count && next - i < kMaxLinesPerEdit && Resendable(old[last], heldUnmapped);) {
      if (changes[next].kind != LineChange::Kept) {
        last = next++;
        continue;
      }
      // Unchanged lines up to the next change: taken in when shorter than an edit.
      size_t gap = 0;
      uint32_t k = next;
      while (k < count && changes[k].kind == LineChange::Kept && gap < kMaxMergedGapBytes && Resendable(old[k], heldUnmapped)) {
        gap += old[k].lead.size() + old[k].rest.size();
        ++k;
      }
      if (k == count || changes[k].kind == LineChange::Kept || gap >= kMaxMergedGapBytes) break;
      last = k;
      next = k + 1;
    }
    AddRun(edits, old, changes, i, last);
    i = last + 1;
  }
  return edits;
}

}  // namespace lsp
