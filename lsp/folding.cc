// Folding ranges: each closed structure, each PROCEDURE and FUNCTION (to its
// last line that is not blank), and each run of two or more comment lines.
#include "handlers.h"
#include "sim/program_lexer.h"
#include "text_lines.h"

namespace lsp {

using nlohmann::json;

namespace {

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

json Fold(uint32_t first, uint32_t last, const char *kind = nullptr) {
  json range = {{"startLine", first}, {"endLine", last}};
  if (kind) range["kind"] = kind;
  return range;
}

}  // namespace

Result FoldingRanges(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const std::string text = document.text().Text();
  const std::vector<std::string_view> lines = TextLines(text);
  json folds = json::array();
  for (const Definition &d : document.Definitions()) {
    uint32_t last = d.endLine > 0 ? d.endLine - 1 : d.line;
    while (last > d.line && IsBlankLine(lines[last])) --last;
    if (last > d.line) folds.push_back(Fold(d.line, last));
  }
  for (const sim::OutlineStructure &s : session.OutlineOf(document).structures) {
    if (s.closed && s.end.line > s.opener.line) folds.push_back(Fold(s.opener.line, s.end.line));
  }
  for (uint32_t line = 0; line < lines.size();) {
    uint32_t end = line;
    while (end < lines.size() && sim::IsCommentLine(lines[end])) ++end;
    if (end - line >= 2) folds.push_back(Fold(line, end - 1, "comment"));
    line = end > line ? end : line + 1;
  }
  return folds;
}

}  // namespace lsp
