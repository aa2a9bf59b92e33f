// State of the indentation commands that outlives one command (BlockRange).
#pragma once

#include <cstdint>

struct BlockRange {
  uint16_t first = 0;
  uint16_t last = 0;
};

struct IndentCommandState {
  BlockRange blockRange;
};
