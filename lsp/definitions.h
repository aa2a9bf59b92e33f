// Definitions: the PROCEDURE and FUNCTION definitions of a text as the
// library's procedure list finds them, each with the lines it covers: from its
// own line up to the next definition's (or the end of the text), as the peek
// window shows a definition.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/host.h"
#include "drive/procedure_scan.h"

namespace lsp {

struct Definition {
  std::string name;  // in full, as written
  drive::DefinitionKind kind = drive::DefinitionKind::Procedure;
  uint32_t line = 0;     // from 0, counted by LF
  uint32_t endLine = 0;  // the line after its last: the next definition's, or the line count
};

// "PROCEDURE" or "FUNCTION".
const char *DefinitionKeyword(drive::DefinitionKind kind);

std::vector<Definition> ScanDefinitions(sim::Host &host, const std::string &windowName, std::string_view bytes);

// The lines of a definition from a text (line ends kept), at most maxLines
// of them; *more tells how many were left out.
std::string DefinitionText(std::string_view bytes, const Definition &definition, uint32_t maxLines, uint32_t *more);

}  // namespace lsp
