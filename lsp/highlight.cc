// Document highlight: on a keyword of a structure (its opener, a middle
// keyword, its closer), every keyword of that structure.
#include "handlers.h"
#include "text_lines.h"

namespace lsp {

using nlohmann::json;

namespace {

constexpr int kHighlightText = 1;

// An opener's place reaches back over a DO before it (DO WHILE, DO CASE).
Range OpenerRange(const Document &document, const sim::KeywordPlace &place) {
  const std::string line = document.text().LineText(place.line);
  const size_t first = line.find_first_not_of(" \t");
  const uint32_t from = first == std::string::npos || first > place.column ? place.column : static_cast<uint32_t>(first);
  return {{place.line, from}, {place.line, place.column + place.length}};
}

bool Holds(Range range, Position at) {
  return at.line == range.start.line && at.character >= range.start.character && at.character <= range.end.character;
}

}  // namespace

Result DocumentHighlight(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const Position at = ReadPosition(Field(params, "position"));
  OffsetIn(document, at);
  for (const sim::OutlineStructure &s : session.OutlineOf(document).structures) {
    if (at.line < s.opener.line) break;
    if (at.line > s.lastLine) continue;
    std::vector<Range> ranges{OpenerRange(document, s.opener)};
    for (const sim::KeywordPlace &m : s.middles) ranges.push_back(PlaceRange(m));
    if (s.closed) ranges.push_back(PlaceRange(s.end));
    if (std::none_of(ranges.begin(), ranges.end(), [&](Range r) { return Holds(r, at); })) continue;
    json highlights = json::array();
    for (const Range &r : ranges) highlights.push_back({{"range", RangeJson(r)}, {"kind", kHighlightText}});
    return highlights;
  }
  return json::array();
}

}  // namespace lsp
