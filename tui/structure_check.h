// StructureCheck: the structures of a window's text that the library finds
// unclosed, and the closers that close nothing, for the status line and F8.
// The levels come from the library's own re-indentation, run by a child
// `vork indent` on a temporary copy of the text (one space a level, TEXT
// bodies re-indented, no .editorconfig): a scratch pass inside the editor
// would run in the library state its windows are served from. The lines' classes come from the
// library's line classifier (sim/structure_outline.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/tool_line_class.h"

namespace tui {

struct StructureFinding {
  uint32_t line;  // from 0
  std::string message;
};

// In line order; none when the check could not be run (the reason in error).
std::optional<std::vector<StructureFinding>> CheckStructure(const std::string &text, const std::string &build,
                                                            ToolLineClassEntry classify, std::string *error);

// The finding on the line, or the first after it (from the start past the end).
const StructureFinding *NextFinding(const std::vector<StructureFinding> &findings, uint32_t line, bool after);

}  // namespace tui
