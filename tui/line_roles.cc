#include "line_roles.h"

#include <algorithm>
#include <string>

namespace tui {
namespace {

// How far above the first line shown the classifier starts.
constexpr sim::LineNumber kContextLines = 200;
// Lines longer than this are shown uncoloured, so a key's cost does not grow
// with a line's length; the classifier gets their start and their last byte,
// which is all it reads of a line too long to re-indent.
constexpr sim::ByteCount kColouredLineLimit = 4096;

// The line's bytes through its line end, or for a long line its start, its
// last byte and its line end.
std::string LineForClassifier(const sim::TextBuffer &text, sim::LineNumber line, bool *cut) {
  const TextPos start = text.LineStart(line);
  const TextPos contentEnd = text.LineContentEnd(line);
  const TextPos end = text.LineStart(line + 1);
  *cut = contentEnd - start > kColouredLineLimit;
  if (!*cut) return text.Copy(start, end - start);
  return text.Copy(start, kColouredLineLimit - 1) + text.Copy(contentEnd - 1, end - (contentEnd - 1));
}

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
    bool cut = false;
    const std::string bytes = LineForClassifier(text, line, &cut);
    ToolLineClass lineClass{};
    lineClass.role = kLineRolePlain;
    int keywordColumn = -1;
    if (classify) {
      classify(bytes.data(), static_cast<uint32_t>(bytes.size()), &context, &lineClass);
      if (lineClass.keyword[0] != '\0') keywordColumn = lineClass.keywordColumn;
    }
    if (line < first) continue;
    if (cut) {
      roles.emplace_back();
      continue;
    }
    const std::string_view content = std::string_view(bytes).substr(0, text.LineContentEnd(line) - text.LineStart(line));
    roles.push_back(sim::RoleTokens(content, lineClass.role, keywordColumn));
  }
  return roles;
}

}  // namespace tui
