// How a line of text stands on the screen: a tab advances to the next tab
// stop (every kTabWidth cells, as FoxPro's editor sets them by default); every
// other byte takes one cell.
#pragma once

#include <cstddef>
#include <string_view>

namespace tui {

inline constexpr int kTabWidth = 4;

// The cell where the byte at byteColumn starts (the line's width for a column
// at or past its end, plus the cells beyond it).
int CellOfByte(std::string_view line, size_t byteColumn);
// The byte whose cells cover cell; the line's length when the cell lies past
// its end.
size_t ByteAtCell(std::string_view line, int cell);
// Cells a byte at the given cell takes.
int CellsOf(char byte, int cell);

}  // namespace tui
