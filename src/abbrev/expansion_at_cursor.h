// ExpansionAtCursor (Ctrl+T, and Space with ExpandOnSpace set): replaces the
// abbreviation before the cursor by its entry's expansion.
#pragma once

#include "host/command_result.h"

namespace vorkdemo {

CommandResult ExpansionAtCursor();

}  // namespace vorkdemo
