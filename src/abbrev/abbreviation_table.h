// The AbbreviationTable: the whole abbreviation file, unparsed, in one host
// memory block. LoadAbbreviationFile and FreeAbbreviationTable manage it;
// while an expansion holds the table locked, both wait for its end.
#pragma once

#include <cstdint>

namespace vorkdemo {

inline constexpr uint32_t kTableSizeLimit = 65536;  // files of this size or more are refused

// The block's size: the byte count rounded down to a multiple of 16, plus 16,
// kept within what a 16-bit size can ask for.
uint16_t TableAllocationSize(uint16_t byteCount);
// Carries out a load or free asked for while the expansion held the table.
void RunPendingTableAction();

void LoadAbbreviationFile();   // VORKCALL 2
void FreeAbbreviationTable();  // VORKOFF, release

}  // namespace vorkdemo
