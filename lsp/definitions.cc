#include "definitions.h"

#include <algorithm>

namespace lsp {

namespace {

constexpr size_t kListCapacity = 512;      // items the library's procedure list holds
constexpr uint32_t kLinesPerPiece = 65000;  // within the list's 16-bit line numbers

// Where the line after `lines` lines from start begins; the end of the text
// when it has fewer.
size_t PastLines(std::string_view bytes, size_t start, uint32_t lines) {
  for (uint32_t i = 0; i < lines; ++i) {
    const size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) return bytes.size();
    start = lf + 1;
  }
  return start;
}

}  // namespace

const char *DefinitionKeyword(drive::DefinitionKind kind) {
  return kind == drive::DefinitionKind::Function ? "FUNCTION" : "PROCEDURE";
}

std::vector<Definition> ScanDefinitions(sim::Host &host, const std::string &windowName, std::string_view bytes) {
  const uint32_t lineCount = static_cast<uint32_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::vector<Definition> definitions;
  // The list holds kListCapacity items and counts lines in 16 bits: the text
  // goes to it in pieces of whole lines, each scanned after the last
  // definition found (a full list) or the end of the piece before.
  size_t pieceStart = 0;
  uint32_t pieceLine = 0;
  while (pieceStart < bytes.size()) {
    const bool lastPiece = lineCount - pieceLine <= kLinesPerPiece;
    const size_t pieceEnd = lastPiece ? bytes.size() : PastLines(bytes, pieceStart, kLinesPerPiece);
    std::vector<drive::ProcedureDefinition> found =
        drive::ScanProcedures(host, windowName, bytes.substr(pieceStart, pieceEnd - pieceStart));
    for (drive::ProcedureDefinition &d : found) {
      const uint32_t line = pieceLine + d.line;
      if (!definitions.empty()) definitions.back().endLine = std::max(line, definitions.back().line + 1);
      definitions.push_back({std::move(d.name), d.kind, line, lineCount});
    }
    const bool full = found.size() >= kListCapacity;
    if (lastPiece && !full) break;
    const uint32_t next = full ? definitions.back().line + 1 : pieceLine + kLinesPerPiece;
    pieceStart = PastLines(bytes, pieceStart, next - pieceLine);
    pieceLine = next;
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
