// State of the procedure list and the peek window.
#pragma once

#include <array>
#include <cstdint>

#include "kit/kit_types.h"

namespace vorkdemo {

inline constexpr int kProcLineTableSize = 512;
inline constexpr int kProcNameLimit = 20;
inline constexpr int kProcItemTextSize = kProcNameLimit + 3;  // name, "()", terminator

// ProcList: the last list built, its popup and the line of each item.
struct ProcList {
  PopupId popup = 0;
  bool popupExists = false;  // built and not yet released
  ItemId choice = 0;
  uint16_t itemCount = 0;
  std::array<uint16_t, kProcLineTableSize> lineTable{};  // ProcLineTable, by item id
  WindowHandle builtFor = 0;
  uint16_t lastLine = 0;
  std::array<char, kProcItemTextSize> itemText{};
  // The scan's range; a caller in peek mode sets both.
  uint16_t firstLine = 0;
  uint16_t stopLine = 0;
};

// The peek window and what the last lookup found.
struct PeekState {
  WindowHandle peekWindow = 0;
  WindowHandle sourceWindow = 0;
  uint16_t nameLength = 0;  // the name itself is at the start of the LineBuffer
  bool functionMark = false;
  uint16_t startLine = 0;
  uint16_t endLine = 0;
};

struct ProcsState {
  ProcList list;
  PeekState peek;
};

}  // namespace vorkdemo
