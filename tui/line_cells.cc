#include "line_cells.h"

#include <algorithm>

#include "text_layout.h"

namespace tui {
namespace {

// Lines a paint may ask about at once: the rows of a few windows.
constexpr size_t kLinesKept = 64;

size_t LengthOf(const sim::TextBuffer &text, sim::LineNumber line, TextPos start) {
  return text.LineContentEnd(line) - start;
}

// Walks the line's bytes from `from` (standing at cell) towards `to`; stops
// early, at the byte, once one covers stopCell. Gives the byte and cell reached.
LineCells::Place Walk(const sim::TextBuffer &text, TextPos start, size_t from, int cell, size_t to, int stopCell) {
  char bytes[LineCells::kCheckpointBytes];
  while (from < to) {
    const auto n = static_cast<sim::ByteCount>(std::min(to - from, sizeof bytes));
    text.CopyTo(start + static_cast<TextPos>(from), n, bytes);
    for (sim::ByteCount i = 0; i < n; ++i, ++from) {
      const int next = cell + CellsOf(bytes[i], cell);
      if (stopCell < next) return {from, cell};
      cell = next;
    }
  }
  return {from, cell};
}

constexpr int kNoStop = 0x7FFFFFFF;

}  // namespace

LineCells::Line &LineCells::Entry(const sim::TextBuffer &text, sim::LineNumber line) {
  auto found = std::find_if(lines_.begin(), lines_.end(),
                            [&](const Line &l) { return l.text == &text && l.line == line; });
  if (found == lines_.end()) {
    if (lines_.size() < kLinesKept) {
      found = lines_.emplace(lines_.end());
    } else {
      found = std::min_element(lines_.begin(), lines_.end(), [](const Line &a, const Line &b) { return a.used < b.used; });
    }
    *found = Line{&text, line, text.Revision(), text.LineStart(line), {}, 0};
  }
  Line &entry = *found;
  entry.used = ++uses_;
  if (const std::optional<TextPos> changed = text.EarliestChangeSince(entry.revision)) {
    // A change at or after the line's start leaves where it starts; the
    // checkpoints before the change stay right.
    if (*changed < entry.start) {
      entry.start = text.LineStart(line);
      entry.cells.clear();
    } else {
      entry.cells.resize(std::min(entry.cells.size(), (*changed - entry.start) / kCheckpointBytes));
    }
    entry.revision = text.Revision();
  }
  return entry;
}

void LineCells::Extend(const sim::TextBuffer &text, Line &entry, size_t upTo, size_t length) {
  const size_t wanted = std::min(upTo, length) / kCheckpointBytes;
  while (entry.cells.size() < wanted) {
    const size_t from = entry.cells.size() * kCheckpointBytes;
    const int cell = entry.cells.empty() ? 0 : entry.cells.back();
    entry.cells.push_back(Walk(text, entry.start, from, cell, from + kCheckpointBytes, kNoStop).cell);
  }
}

int LineCells::CellOfByte(const sim::TextBuffer &text, sim::LineNumber line, size_t byteColumn) {
  Line &entry = Entry(text, line);
  const size_t length = LengthOf(text, line, entry.start);
  const size_t end = std::min(byteColumn, length);
  Extend(text, entry, end, length);
  const size_t k = end / kCheckpointBytes;
  const int from = k == 0 ? 0 : entry.cells[k - 1];
  const int cell = Walk(text, entry.start, k * kCheckpointBytes, from, end, kNoStop).cell;
  return cell + static_cast<int>(byteColumn - end);
}

LineCells::Place LineCells::ByteAtCell(const sim::TextBuffer &text, sim::LineNumber line, int cell) {
  Line &entry = Entry(text, line);
  const size_t length = LengthOf(text, line, entry.start);
  // Checkpoints until one lies past the cell or the line ends.
  while ((entry.cells.empty() || entry.cells.back() <= cell) && (entry.cells.size() + 1) * kCheckpointBytes <= length) {
    Extend(text, entry, (entry.cells.size() + 1) * kCheckpointBytes, length);
  }
  // The last checkpoint at or before the cell, of those inside the line.
  const size_t usable = std::min(entry.cells.size(), length / kCheckpointBytes);
  const size_t k = static_cast<size_t>(std::upper_bound(entry.cells.begin(), entry.cells.begin() + static_cast<ptrdiff_t>(usable), cell) -
                                       entry.cells.begin());
  const int from = k == 0 ? 0 : entry.cells[k - 1];
  return Walk(text, entry.start, k * kCheckpointBytes, from, length, cell);
}

size_t LineCells::CheckpointsOf(const sim::TextBuffer &text, sim::LineNumber line) const {
  for (const Line &l : lines_) {
    if (l.text == &text && l.line == line) return l.cells.size();
  }
  return 0;
}

}  // namespace tui
