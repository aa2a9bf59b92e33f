// ReindentLines (Ctrl+I): re-indents the selected lines, or the whole text,
// chunk by chunk through the engine. With BlockScan set it is the search step
// of SelectStructure and writes nothing.
#pragma once

#include "host/command_result.h"

namespace vorkdemo {

struct ReindentOutcome {
  bool structureClosed = false;  // block scan found the closing line; BlockRange holds it
};

ReindentOutcome RunReindentLines();

CommandResult ReindentLines();

}  // namespace vorkdemo
