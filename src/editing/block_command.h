// BlockCommand (Ctrl+K): a second key comments (C), uncomments (U) or
// duplicates with a comment (D) the lines the selection spans.
#pragma once

#include <cstdint>

#include "host/command_result.h"

namespace vorkdemo {

// Ctrl+K D copies the selection through the host clipboard, which takes no
// more than this.
inline constexpr uint32_t kMaxDuplicateLength = UINT16_MAX;

CommandResult BlockCommand();

}  // namespace vorkdemo
