// State of the abbreviation expansion (abbreviation table, prompt fields ...).
#pragma once

#include <cstdint>

#include "kit/kit_types.h"

struct AbbrevState {
  MemHandle tableHandle = 0;  // AbbreviationTable: 0 = no table
  uint16_t tableSize = 0;
  uint8_t wordLength = 0;     // cleared by key routing after other keys
};
