// LineCells: where the bytes of a text's lines stand on the screen (as
// text_layout.h counts cells), at a cost bounded by the bytes near the place
// asked about rather than by the line's length. Along each long line asked
// about it keeps the cell every kCheckpointBytes; those before the earliest
// place the text changed since stay, so typing at the end of a 10 MB line
// walks a few KB, not the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/text_buffer.h"

namespace tui {

class LineCells {
 public:
  static constexpr size_t kCheckpointBytes = 4096;

  // The cell where the byte at byteColumn of the line starts, as CellOfByte.
  int CellOfByte(const sim::TextBuffer &text, sim::LineNumber line, size_t byteColumn);
  // The byte whose cells cover cell, as ByteAtCell, and the cell it starts at.
  struct Place {
    size_t byte;
    int cell;
  };
  Place ByteAtCell(const sim::TextBuffer &text, sim::LineNumber line, int cell);

  // Checkpoints kept for the line, for tests: how many there are now.
  size_t CheckpointsOf(const sim::TextBuffer &text, sim::LineNumber line) const;

 private:
  struct Line {
    const sim::TextBuffer *text = nullptr;
    sim::LineNumber line = 0;
    uint64_t revision = 0;  // of the text when the checkpoints were last right
    TextPos start = 0;
    // [k]: the cell of the byte at (k + 1) * kCheckpointBytes.
    std::vector<int> cells;
    uint64_t used = 0;
  };
  // The line's entry, its checkpoints brought up to date with the text.
  Line &Entry(const sim::TextBuffer &text, sim::LineNumber line);
  // Checkpoints up to the byte at upTo, as far as the line's length goes.
  static void Extend(const sim::TextBuffer &text, Line &entry, size_t upTo, size_t length);

  std::vector<Line> lines_;
  uint64_t uses_ = 0;
};

}  // namespace tui
