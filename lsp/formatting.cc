// Formatting: the document re-indented by the library's Ctrl+I, as the
// smallest edits of leading blanks. A line's indentation follows from the
// lines before it and itself, so a range or the lines at the cursor need the
// text only up to their last line, and the lines at the cursor only from the
// last procedure before them (drive/reindent_restart.h).
#include <algorithm>
#include <iterator>
#include <charconv>
#include <limits>
#include <optional>

#include "drive/reindent_driver.h"
#include "drive/reindent_restart.h"

#include "handlers.h"
#include "line_edits.h"
#include "rpc_error.h"

namespace lsp {

using nlohmann::json;

namespace {

// A plain statement put on a blank line, so the engine gives that line the
// indentation a statement there gets (a blank line gets none).
constexpr std::string_view kPlaceholder = "x";
constexpr std::string_view kBlanks = " \t";

void AppendNumber(std::string &out, uint32_t n) {
  char digits[std::numeric_limits<uint32_t>::digits10 + 1];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

void AppendPosition(std::string &out, Position p) {
  out += "{\"line\":";
  AppendNumber(out, p.line);
  out += ",\"character\":";
  AppendNumber(out, p.character);
  out += '}';
}

// The TextEdit list written straight out.
JsonText EditsJson(const Document &document, const std::vector<LineEdit> &edits) {
  std::string out = "[";
  constexpr size_t kBytesPerEdit = 100;
  out.reserve(edits.size() * kBytesPerEdit);
  for (const LineEdit &edit : edits) {
    if (out.size() > 1) out += ',';
    out += "{\"range\":{\"start\":";
    AppendPosition(out, edit.range.start);
    out += ",\"end\":";
    AppendPosition(out, edit.range.end);
    out += "},\"newText\":";
    document.codePage().AppendJsonString(out, edit.bytes);
    out += '}';
  }
  out += "]";
  return {std::move(out)};
}

// The document's lines from first through last, line ends included: the
// lines a re-indentation runs over.
struct Stretch {
  uint32_t first = 0;
  TextPos start = 0;  // of line first in the document
  std::string text;
};

Stretch LinesFromThrough(const Document &document, uint32_t first, uint32_t last) {
  const sim::TextBuffer &text = document.text();
  const TextPos start = text.LineStart(first);
  return {first, start, text.Copy(start, text.LineStart(last + 1))};
}

// The leading blanks of a line of a text.
std::string_view LeadOf(std::string_view text, uint32_t line) {
  size_t start = 0;
  for (uint32_t i = 0; i < line && start != std::string_view::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string_view::npos) ++start;
  }
  if (start == std::string_view::npos) return {};
  const std::string_view rest = text.substr(start);
  return rest.substr(0, std::min(rest.find_first_not_of(kBlanks), rest.size()));
}

// The stretch's text with what follows the leading blanks of a document's
// line (up to its line end) replaced.
std::string WithLineBody(const Document &document, const Stretch &stretch, uint32_t line, std::string_view body) {
  const sim::TextBuffer &buffer = document.text();
  const TextPos start = buffer.LineStart(line) - stretch.start;
  const TextPos end = buffer.LineContentEnd(line) - stretch.start;
  std::string text = stretch.text;
  const std::string_view content = std::string_view(text).substr(start, end - start);
  const size_t lead = std::min(content.find_first_not_of(kBlanks), content.size());
  text.replace(start + lead, content.size() - lead, body);
  return text;
}

// Lines as the re-indentation counts them: each ended by an LF, and a last
// one without.
uint32_t LinesIn(std::string_view text) {
  const auto ends = static_cast<uint32_t>(std::count(text.begin(), text.end(), '\n'));
  return ends + (text.empty() || text.back() == '\n' ? 0 : 1);
}

bool BlankLine(const Document &document, uint32_t line) {
  return document.text().LineText(line).find_first_not_of(kBlanks) == std::string::npos;
}

// The lines first to last (from 0) of the text re-indented, as vork indent
// --lines does it.
std::string ReindentLines(Session &session, const Document &document, const std::string &text, uint32_t first,
                          uint32_t last, const drive::ReindentOptions &options) {
  const drive::LineRange range{first + size_t{1}, last + size_t{1}};
  return session.library.ReindentLines(document.name(), text, {&range, 1}, options);
}

// Where the engine may start for the lines after line: the last definition
// before it (its re-indentation from there is the whole text's), or line 0.
uint32_t RestartBefore(const Document &document, uint32_t line, const drive::ReindentOptions &options) {
  if (!drive::RestartsAtDefinitions(options)) return 0;
  const std::vector<uint32_t> &definitions = document.definitionLines();
  const auto after = std::lower_bound(definitions.begin(), definitions.end(), line);
  return after == definitions.begin() ? 0 : *std::prev(after);
}

// Edits of a stretch's lines as the document's.
void ShiftLines(std::vector<LineEdit> &edits, uint32_t first) {
  for (LineEdit &edit : edits) {
    edit.range.start.line += first;
    edit.range.end.line += first;
  }
}

}  // namespace

Result Formatting(Session &session, const json &params) {
  const Document &document = session.DocumentOf(params);
  const std::string before = document.text().Text();
  const std::string after = session.library.Reindent(document.name(), before, session.IndentOptionsFor(document));
  return EditsJson(document, LineEdits(before, after, EditGrouping::Neighbours, document.heldUnmapped()));
}

Result RangeFormatting(Session &session, const json &params) {
  const Document &document = session.DocumentOf(params);
  Range range = ReadRange(Field(params, "range"));
  OffsetIn(document, range.start);
  OffsetIn(document, range.end);
  if (range.end.line < range.start.line) std::swap(range.start, range.end);
  // A range that ends at the start of a line leaves that line out.
  uint32_t last = range.end.line;
  if (range.end.character == 0 && last > range.start.line) --last;
  const drive::ReindentOptions options = session.IndentOptionsFor(document);
  const Stretch stretch = LinesFromThrough(document, RestartBefore(document, range.start.line, options), last);
  const uint32_t from = stretch.first;
  // The empty line after a last line end holds nothing to indent.
  const uint32_t lines = from + LinesIn(stretch.text);
  if (range.start.line >= lines) return EditsJson(document, {});
  last = std::min(last, lines - 1);
  std::vector<LineEdit> edits =
      LineEdits(stretch.text, ReindentLines(session, document, stretch.text, range.start.line - from, last - from, options),
                EditGrouping::Neighbours, document.heldUnmapped());
  ShiftLines(edits, from);
  return EditsJson(document, edits);
}

Result OnTypeFormatting(Session &session, const json &params) {
  const Document &document = session.DocumentOf(params);
  const Position at = ReadPosition(Field(params, "position"));
  OffsetIn(document, at);
  if (Field(params, "ch") != "\n" || at.line == 0) return json::array();
  const drive::ReindentOptions options = session.IndentOptionsFor(document);
  const uint32_t fresh = at.line;
  const uint32_t finished = fresh - 1;
  // The lines changed below are after the restart, so it holds for them.
  Stretch stretch = LinesFromThrough(document, RestartBefore(document, finished, options), fresh);
  if (BlankLine(document, fresh)) stretch.text = WithLineBody(document, stretch, fresh, kPlaceholder);
  const uint32_t from = stretch.first;
  const std::string after = ReindentLines(session, document, stretch.text, finished - from, fresh - from, options);
  // Line by line, so the finished line's edit can be told from the new one's.
  std::vector<LineEdit> edits = LineEdits(stretch.text, after, EditGrouping::Lines);
  // The finished line moves only when it closes or continues a structure: when
  // a plain statement in its place would stand elsewhere.
  if (!edits.empty() && edits.front().range.start.line == finished - from && !BlankLine(document, finished)) {
    const std::string plain = WithLineBody(document, stretch, finished, kPlaceholder);
    const std::string plainAfter = ReindentLines(session, document, plain, finished - from, finished - from, options);
    if (LeadOf(plainAfter, finished - from) == LeadOf(after, finished - from)) edits.erase(edits.begin());
  }
  ShiftLines(edits, from);
  return EditsJson(document, edits);
}

}  // namespace lsp
