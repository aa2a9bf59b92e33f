// The letter-case commands on the selection: LowerCaseBlock (Ctrl+L) and
// UpperCaseBlock (Ctrl+U), one routine with a direction.
#pragma once

#include <cstdint>

#include "host/command_result.h"

namespace vorkdemo {

enum class CaseChange : uint8_t { Lower, Upper };

CommandResult ChangeSelectionCase(CaseChange change);

// The size of the memory block that holds a selection of the given length
// (below 65,536) while its case is changed.
uint16_t CaseBlockSize(uint32_t selectionLength);

CommandResult LowerCaseBlock();
CommandResult UpperCaseBlock();

}  // namespace vorkdemo
