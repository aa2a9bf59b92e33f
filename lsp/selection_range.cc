// Selection ranges, from the inside out: the word, the line, the innermost
// structure (the lines Ctrl+S selects), each structure around it, the
// PROCEDURE or FUNCTION, the document.
#include "handlers.h"
#include "rpc_error.h"
#include "sim/program_lexer.h"
#include "text_lines.h"

namespace lsp {

using nlohmann::json;

namespace {

bool Before(Position a, Position b) { return a.line < b.line || (a.line == b.line && a.character < b.character); }
bool Contains(Range outer, Range inner) { return !Before(inner.start, outer.start) && !Before(outer.end, inner.end); }
bool SameRange(Range a, Range b) { return a.start == b.start && a.end == b.end; }

// Whole lines first to last, the last one's end included where there is one.
Range LinesRange(const Document &document, uint32_t first, uint32_t last) {
  const Position end = last + 1 < document.text().LineCount() ? Position{last + 1, 0} : document.End();
  return {{first, 0}, end};
}

json Chain(Document &document, Session &session, Position at) {
  std::vector<Range> ranges;
  const std::string line = document.text().LineText(at.line);
  if (const sim::NameAt name = sim::NameAtColumn(line, at.character)) {
    ranges.push_back({{at.line, name.start}, {at.line, name.start + name.length}});
  }
  ranges.push_back({{at.line, 0}, {at.line, static_cast<uint32_t>(line.size())}});
  const sim::StructureOutline &outline = session.OutlineOf(document);
  std::vector<const sim::OutlineStructure *> around;
  for (const sim::OutlineStructure &s : outline.structures) {
    if (s.opener.line > at.line) break;
    if (s.closed && at.line <= s.end.line) around.push_back(&s);
  }
  // The innermost first: the later opener lies within the earlier.
  for (auto s = around.rbegin(); s != around.rend(); ++s) ranges.push_back(LinesRange(document, (*s)->opener.line, (*s)->end.line));
  for (const Definition &d : document.Definitions()) {
    if (d.line <= at.line && at.line < d.endLine) ranges.push_back(LinesRange(document, d.line, d.endLine - 1));
  }
  ranges.push_back({{0, 0}, document.End()});
  // Each range holds the one before and is larger.
  std::vector<Range> chain;
  for (const Range &r : ranges) {
    if (!chain.empty() && (SameRange(chain.back(), r) || !Contains(r, chain.back()))) continue;
    chain.push_back(r);
  }
  json selection;
  for (auto r = chain.rbegin(); r != chain.rend(); ++r) {
    json next = {{"range", RangeJson(*r)}};
    if (!selection.is_null()) next["parent"] = std::move(selection);
    selection = std::move(next);
  }
  return selection;
}

}  // namespace

Result SelectionRanges(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const json &positions = Field(params, "positions");
  if (!positions.is_array()) throw RpcError(kInvalidParams, "\"positions\" is not an array");
  json result = json::array();
  for (const json &p : positions) {
    const Position at = ReadPosition(p);
    OffsetIn(document, at);
    result.push_back(Chain(document, session, at));
  }
  return result;
}

}  // namespace lsp
