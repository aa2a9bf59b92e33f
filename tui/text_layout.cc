/*
 * Both conversions walk the line from its start, because a tab's width depends on the cell where
 * it begins.
 */
#include "text_layout.h"

namespace tui {

int CellsOf(char byte, int cell) { return byte == '\t' ? kTabWidth - cell % kTabWidth : 1; }

int CellOfByte(std::string_view line, size_t byteColumn) {
  int cell = 0;
  const size_t end = byteColumn < line.size() ? byteColumn : line.size();
  for (size_t i = 0; i < end; ++i) cell += CellsOf(line[i], cell);
  if (byteColumn > line.size()) cell += static_cast<int>(byteColumn - line.size());
  return cell;
}

size_t ByteAtCell(std::string_view line, int cell) {
  int at = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    at += CellsOf(line[i], at);
    // In "a\tb" the tab spans cells 1 to 3, so each gives byte 1.
    if (cell < at) return i;
  }
  return line.size();
}

}  // namespace tui
