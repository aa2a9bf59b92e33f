// State of the indentation commands: BlockRange, which outlives a command, and
// the engine's state and work areas, reset by each command.
#pragma once

#include <cstdint>

#include "indent/indent_engine.h"

// Line numbers are kept in 32 bits, so texts of more than 65,535 lines are
// re-indented and searched at the right lines.
struct BlockRange {
  uint32_t first = 0;
  uint32_t last = 0;
};

struct IndentCommandState {
  BlockRange blockRange;
  bool keepTextBodies = false;  // a tool option (kit/tool_options.h), never VORKCALL's
  IndentState engine;
  IndentWork work;
};
