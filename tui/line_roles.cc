#include "line_roles.h"

#include <algorithm>
#include <string>

namespace tui {
namespace {

// How far above the first line shown the classifier starts.
constexpr sim::LineNumber kContextLines = 200;

}  // namespace

std::vector<std::vector<sim::RoledToken>> LineRoles(const sim::TextBuffer &text, sim::LineNumber first, uint32_t count,
                                                    ToolLineClassEntry classify) {
  std::vector<std::vector<sim::RoledToken>> roles;
  const sim::LineNumber end = std::min<sim::LineNumber>(first + count, text.LineCount());
  if (first >= end) return roles;
  roles.reserve(end - first);
  ToolLineContext context{};
  const sim::LineNumber from = classify ? first - std::min(first, kContextLines) : first;
  for (sim::LineNumber line = from; line < end; ++line) {
    const TextPos start = text.LineStart(line);
    const std::string bytes = text.Copy(start, text.LineStart(line + 1) - start);
    ToolLineClass lineClass{};
    lineClass.role = kLineRolePlain;
    int keywordColumn = -1;
    if (classify) {
      classify(bytes.data(), static_cast<uint32_t>(bytes.size()), &context, &lineClass);
      if (lineClass.keyword[0] != '\0') keywordColumn = lineClass.keywordColumn;
    }
    if (line < first) continue;
    const std::string_view content = std::string_view(bytes).substr(0, text.LineContentEnd(line) - start);
    roles.push_back(sim::RoleTokens(content, lineClass.role, keywordColumn));
  }
  return roles;
}

}  // namespace tui
