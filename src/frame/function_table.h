// The library's function table: its title, the separator that carries the
// release routine, and the four FoxPro functions. Both bindings deliver it.
#pragma once

#include "kit/function_table.h"

inline constexpr int kFunctionTableEntries = 6;

extern const FunctionTable kLibraryFunctionTable;
