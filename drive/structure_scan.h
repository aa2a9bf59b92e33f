// StructureScan: a text's structure outline through the library: a scratch
// re-indentation gives each line's level, the library's line classifier each
// line's class (sim/structure_outline.h).
#pragma once

#include <string>
#include <string_view>

#include "drive/reindent_driver.h"
#include "sim/structure_outline.h"

namespace drive {

// The options the scratch re-indentation runs with.
ReindentOptions OutlineLevelOptions(Deliverable deliverable);

// The text re-indented with OutlineLevelOptions and outlined. The driver keeps
// those options afterwards.
sim::StructureOutline ScanStructures(ReindentDriver &driver, const std::string &windowName, std::string_view text);

}  // namespace drive
