// LineClass: what the engine makes of one line, told to the stand-in's
// structure tools through the entry beside the function table
// (kit/tool_line_class.h). The role comes from running the engine itself on
// the line, so it can never disagree with Ctrl+I.
#pragma once

#include <cstdint>

#include "kit/tool_line_class.h"

namespace vorkdemo {

void ClassifyLine(const char *line, uint32_t length, ToolLineContext &context, ToolLineClass &out);

}  // namespace vorkdemo
