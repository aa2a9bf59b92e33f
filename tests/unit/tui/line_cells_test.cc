/*
 * Checks a cache that turns the bytes of a line into screen cells and back against the plain
 * layout functions run on the whole line. ExpectAgrees makes the comparison at line starts, ends
 * and around checkpoints. The tests about changes fill the cache first, then edit or replace the
 * text and compare, so a stale checkpoint would show up as a wrong cell.
 */
#include "tui/line_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tui/text_layout.h"

namespace tui {
namespace {

constexpr size_t kStep = LineCells::kCheckpointBytes;

// A line of five checkpoints and some, with tabs at odd places so a
// checkpoint's cell is not its byte.
std::string LongLine() {
  std::string line;
  // One piece in seven starts with a tab: a round is 3 + 6 * 6 = 39 bytes.
  for (size_t i = 0; line.size() < 5 * kStep + 300; ++i) line += i % 7 == 0 ? "\tab" : "x = 1;";
  return line;
}

// Every answer as the plain layout of the line's bytes gives it.
void ExpectAgrees(LineCells &cells, const sim::TextBuffer &text) {
  for (sim::LineNumber line = 0; line < text.LineCount(); ++line) {
    const std::string bytes = text.LineText(line);
    for (size_t column : {size_t{0}, size_t{1}, kStep - 1, kStep, kStep + 1, 3 * kStep + 5, bytes.size() / 2,
                          bytes.size(), bytes.size() + 2}) {
      if (column > bytes.size() + 2) continue;
      EXPECT_EQ(cells.CellOfByte(text, line, column), CellOfByte(bytes, column)) << "line " << line << " byte " << column;
      const int cell = CellOfByte(bytes, column);
      for (int at : {cell, cell + 1, cell + 2}) {
        const LineCells::Place place = cells.ByteAtCell(text, line, at);
        EXPECT_EQ(place.byte, ByteAtCell(bytes, at)) << "line " << line << " cell " << at;
        // A cell inside a tab has no byte of its own, so the place must give the cell its byte
        // starts at, not the one asked for.
        EXPECT_EQ(place.cell, CellOfByte(bytes, place.byte)) << "line " << line << " cell " << at;
      }
    }
  }
}

TEST(LineCells, AgreesWithTheLayoutOfTheWholeLine) {
  sim::TextBuffer text("short\r\n" + LongLine() + "\r\n\t\tnext\r\nlast");
  LineCells cells;
  ExpectAgrees(cells, text);
}

TEST(LineCells, KeepsTheCheckpointsBeforeAChange) {
  const std::string line = LongLine();
  const TextPos start = 6;  // after "short\n"
  const TextPos end = start + static_cast<TextPos>(line.size());
  struct Case {
    const char *name;
    std::function<void(sim::TextBuffer &)> edit;
    size_t kept;  // checkpoints of line 1 still held
  };
  // A checkpoint depends only on the bytes before it: an insert at 2 * kStep + 7 leaves those at
  // kStep and 2 * kStep, and an erase exactly at 3 * kStep still leaves three.
  const Case cases[] = {
      {"typing at the line's end", [&](sim::TextBuffer &t) { t.Insert(end, "\tzz"); }, 5},
      {"after the line", [&](sim::TextBuffer &t) { t.Erase(end + 1, 2); }, 5},
      {"inside the third stretch", [&](sim::TextBuffer &t) { t.Insert(start + 2 * kStep + 7, "\t"); }, 2},
      {"at a checkpoint", [&](sim::TextBuffer &t) { t.Erase(start + 3 * kStep, 1); }, 3},
      {"before the line", [&](sim::TextBuffer &t) { t.Insert(1, "\t"); }, 0},
      {"undone inside",
       [&](sim::TextBuffer &t) {
         // Undo brings the bytes back but not the checkpoint the erase cost, so four stay.
         t.Erase(start + 4 * kStep + 1, 3);
         t.Undo();
       },
       4},
      {"split inside", [&](sim::TextBuffer &t) { t.Insert(start + 3 * kStep + 10, "\n"); }, 3},
      {"joined to the line before", [&](sim::TextBuffer &t) { t.Erase(start - 1, 1); }, 0},
      {"joined to the line after", [&](sim::TextBuffer &t) { t.Erase(end, 1); }, 5},
      {"more changes than are remembered",
       [&](sim::TextBuffer &t) {
         // Each insert is past the line and alone would cost nothing; forty overrun what is
         // remembered, so all five go.
         for (int i = 0; i < 40; ++i) t.Insert(end + 1, "y");
       },
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    sim::TextBuffer text("short\n" + line + "\nnext\n");
    LineCells cells;
    cells.CellOfByte(text, 1, line.size());
    ASSERT_EQ(cells.CheckpointsOf(text, 1), 5u);
    c.edit(text);
    cells.CellOfByte(text, 1, 0);  // looks at the change, walks nothing
    EXPECT_EQ(cells.CheckpointsOf(text, 1), c.kept);
    ExpectAgrees(cells, text);
  }
}

TEST(LineCells, AnotherTextAtTheSameAddressIsNotTakenForTheFirst) {
  LineCells cells;
  sim::TextBuffer text(LongLine());
  cells.CellOfByte(text, 0, 5 * kStep);
  // Tabs put the bytes at other cells than LongLine does, so checkpoints left from the first text
  // would give wrong answers.
  text = sim::TextBuffer(std::string(6 * kStep, '\t'));
  ExpectAgrees(cells, text);
}

}  // namespace
}  // namespace tui
