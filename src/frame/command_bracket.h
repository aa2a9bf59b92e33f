// CommandBracket: the marks set on the current window around every hot-key
// command, so the host can treat the command's edits as one.
#pragma once

#include "frame/hot_key_table.h"

namespace vorkdemo {

CommandResult RunInCommandBracket(HotKeyCommand command);

}  // namespace vorkdemo
