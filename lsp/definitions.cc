#include "definitions.h"

#include <algorithm>

namespace lsp {

namespace {
constexpr size_t kListCapacity = 512;  // items the library's procedure list holds
}  // namespace

const char *DefinitionKeyword(sim::DefinitionKind kind) {
  return kind == sim::DefinitionKind::Function ? "FUNCTION" : "PROCEDURE";
}

std::vector<Definition> ScanDefinitions(sim::Host &host, const std::string &windowName, std::string_view bytes) {
  const uint32_t lineCount = static_cast<uint32_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::vector<Definition> definitions;
  // The list holds kListCapacity items and leaves out the rest: a full list
  // is followed by a scan of the text after its last definition's line.
  size_t pieceStart = 0;
  uint32_t pieceLine = 0;
  for (;;) {
    std::vector<sim::ProcedureDefinition> found = sim::ScanProcedures(host, windowName, bytes.substr(pieceStart));
    for (sim::ProcedureDefinition &d : found) {
      const uint32_t line = pieceLine + d.line;
      if (!definitions.empty()) definitions.back().endLine = std::max(line, definitions.back().line + 1);
      definitions.push_back({std::move(d.name), d.kind, line, lineCount});
    }
    if (found.size() < kListCapacity) break;
    // On past the line of the last definition found.
    for (uint32_t line = pieceLine; line <= definitions.back().line; ++line) {
      const size_t lf = bytes.find('\n', pieceStart);
      if (lf == std::string_view::npos) return definitions;
      pieceStart = lf + 1;
      pieceLine = line + 1;
    }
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
  if (lines > maxLines) *more = lines - maxLines;
  return std::string(bytes.substr(start, end - start));
}

}  // namespace lsp
