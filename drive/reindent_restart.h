// ReindentRestart: where a re-indentation may start and still give every line
// from there on what the whole text's re-indentation gives it, so a front end
// re-indenting lines near the end of a long text runs the engine over the
// last procedure only. The engine starts a PROCEDURE or FUNCTION statement at
// column 0 whatever was left open, and carries nothing else past it under
// most options: the lines the library's classifier calls definitions
// (kLineRoleDefines in a structure outline) are such places.
#pragma once

#include <cstdint>
#include <vector>

#include "drive/reindent_driver.h"
#include "sim/structure_outline.h"

namespace drive {

// The lines an outline's text holds definitions on, in order.
std::vector<uint32_t> DefinitionLines(const sim::StructureOutline &outline);

// Whether a re-indentation with these options may start at a definition line.
bool RestartsAtDefinitions(const ReindentOptions &options);

}  // namespace drive
