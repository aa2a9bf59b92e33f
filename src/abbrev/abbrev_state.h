// State of the abbreviation expansion: the abbreviation table, the rest of the
// cursor line, the prompt fields of the expansion in hand and the date and time
// texts of header templates.
#pragma once

#include <array>
#include <cstdint>

#include "kit/kit_types.h"

namespace vorkdemo {

// Long enough for any rest that could still fit in the expansion output.
inline constexpr int kRestOfLineCapacity = 1024;
inline constexpr int kMaxPromptFields = 43;

struct PromptField {
  uint32_t promptStart = 0;   // index of the prompt text in the expansion text
  uint8_t promptLength = 0;
  uint16_t answerPlace = 0;   // index in the output
  uint8_t answerLength = 0;
};

// Each text has room for its terminator.
struct DateTimeTexts {
  char date[9] = "";   // MM/DD/YY
  char edate[9] = "";  // DD/MM/YY
  char time[9] = "";   // HH:MM:SS
  char ampm[12] = "";  // hh:MM:SS am
  char year[5] = "";   // YYYY
};

// What a load or free asked for while an expansion held the table locked.
enum class PendingTableAction : uint8_t { None, Load, Free };

struct AbbrevState {
  MemHandle tableHandle = 0;  // AbbreviationTable: 0 = no table
  uint16_t tableSize = 0;
  uint8_t wordLength = 0;     // cleared by key routing after other keys
  bool expanding = false;     // an expansion holds the table locked
  PendingTableAction pendingTableAction = PendingTableAction::None;
  // RestOfLine: captured before each lookup
  std::array<char, kRestOfLineCapacity> restOfLine{};
  uint16_t restOfLineCount = 0;
  // the PromptField table of the expansion in hand
  std::array<PromptField, kMaxPromptFields> promptFields{};
  uint8_t promptFieldCount = 0;
  DateTimeTexts dateTime;
};

}  // namespace vorkdemo
