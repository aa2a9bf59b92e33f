/*
 * Turns the library's procedure scan into line spans and cuts a span's text back out of the bytes,
 * both counting lines by LF from 0, so a span fits only the text it was scanned from.
 */
#include "definitions.h"

#include <algorithm>

namespace lsp {

namespace {

}  // namespace

const char *DefinitionKeyword(drive::DefinitionKind kind) {
  return kind == drive::DefinitionKind::Function ? "FUNCTION" : "PROCEDURE";
}

std::vector<Definition> ScanDefinitions(sim::Host &host, const std::string &windowName, std::string_view bytes) {
  const uint32_t lineCount = static_cast<uint32_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::vector<Definition> definitions;
  for (drive::ProcedureDefinition &d : drive::ScanAllProcedures(host, windowName, bytes)) {
    if (!definitions.empty()) definitions.back().endLine = std::max(d.line, definitions.back().line + 1);
    definitions.push_back({std::move(d.name), d.kind, d.line, lineCount});
  }
  return definitions;
}

std::string DefinitionText(std::string_view bytes, const Definition &definition, uint32_t maxLines, uint32_t *more) {
  size_t start = 0;
  for (uint32_t line = 0; line < definition.line && start != std::string_view::npos; ++line) {
    start = bytes.find('\n', start);
    if (start != std::string_view::npos) ++start;
  }
  *more = 0;
  if (start == std::string_view::npos) return {};
  const uint32_t lines = definition.endLine - definition.line;
  size_t end = start;
  for (uint32_t line = 0; line < std::min(lines, maxLines) && end < bytes.size(); ++line) {
    const size_t lf = bytes.find('\n', end);
    end = lf == std::string_view::npos ? bytes.size() : lf + 1;
  }
  // A span of 12 lines with maxLines 10 copies 10 and sets *more to 2.
  if (lines > maxLines) *more = lines - maxLines;
  return std::string(bytes.substr(start, end - start));
}

}  // namespace lsp
