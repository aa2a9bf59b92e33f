// The library's function table: its title, the separator that carries the
// release routine, and the four FoxPro functions. Both bindings deliver it.
#pragma once

#include <cstdint>

#include "kit/function_table.h"
#include "kit/tool_line_class.h"

namespace vorkdemo {

inline constexpr int kFunctionTableEntries = 6;

extern const FunctionTable kLibraryFunctionTable;

// The entry beside the table (kit/tool_options.h), exported by both
// deliverables as kToolOptionSymbol.
extern "C" int32_t VorkToolOption(uint16_t option, int32_t value);
// The line classifier beside it (kit/tool_line_class.h), kToolLineClassSymbol.
extern "C" int32_t VorkLineClass(const char *line, uint32_t length, ToolLineContext *context, ToolLineClass *out);

}  // namespace vorkdemo
