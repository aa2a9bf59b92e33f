#include "drive/reindent_restart.h"

#include "kit/tool_line_class.h"

namespace drive {

std::vector<uint32_t> DefinitionLines(const sim::StructureOutline &outline) {
  std::vector<uint32_t> lines;
  for (uint32_t line = 0; line < outline.roles.size(); ++line) {
    if (outline.roles[line] == kLineRoleDefines) lines.push_back(line);
  }
  return lines;
}

// Dropped blank lines end no continued statement, as the classifier's kept
// ones do, so a definition line there may continue one; with CASE lines
// indented, a DO CASE's first CASE still to come is carried past a definition.
bool RestartsAtDefinitions(const ReindentOptions &options) { return !options.dropBlank && !options.caseLines; }

}  // namespace drive
