// State of the indentation commands: BlockRange, which outlives a command, and
// the engine's state and work areas, reset by each command. Plain data, so
// every folder may see it through the state area without reaching the engine.
#pragma once

#include <cstdint>

#include "indent/line_tokens.h"
#include "settings/settings_state.h"

namespace vorkdemo {

// The engine's state, running on from chunk to chunk within one command.
struct IndentState {
  uint32_t level = 0;  // wide, so deep nesting never wraps; the column is level x IndentStep
  uint16_t flags = 0;
  bool continuation = false;
  bool textMode = false;
  bool quiet = false;
  bool doContext = false;
  uint32_t linesTaken = 0;
};

// The fixed areas one run works in.
struct IndentWork {
  char input[kLineBufferSize] = {};
  LineText line;
  TokenList tokens;
};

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

}  // namespace vorkdemo
