// Definition and hover: the name at the cursor looked up by the library's own
// peek (Shift+F12), in the current document first, then in the other open
// documents and the program files of the workspace.
//
// The peek finds a name among the definitions of the window it is pressed in.
// So the server opens a window holding the cursor's line followed by one
// definition line per candidate ("PROCEDURE Name 17", the number being the
// candidate's place), puts the cursor where the editor's is and presses
// Shift+F12: the library takes the name at the cursor, skips a DO, compares it
// with the candidates by its rules and opens the peek window on the one it
// chose, whose first line carries the number back. Candidates go in batches
// the procedure list can hold.
#include <cctype>
#include <charconv>
#include <set>

#include "handlers.h"
#include "sim/user_file.h"
#include "uri.h"

namespace lsp {

using nlohmann::json;

namespace {

constexpr KeyCode kPeekKey = 0x1188;  // Shift+F12, fixed in the library
// The procedure list holds 512 items; the cursor's line may be one of them.
constexpr size_t kPeekBatch = 500;
// Hover shows at most this many lines of a definition.
constexpr uint32_t kMaxHoverLines = 60;
constexpr unsigned char kFirstHighByte = 0x80;

struct Candidate {
  std::string uri;
  const Definition *definition;
  const Document *document;  // open, or null: read from disk
};

std::vector<Candidate> Candidates(Session &session, Document &current) {
  std::vector<Candidate> candidates;
  std::set<std::string> openPaths;
  const auto addDocument = [&](Document &document) {
    if (const std::optional<std::string> path = PathOfUri(document.uri())) openPaths.insert(*path);
    for (const Definition &d : document.Definitions()) candidates.push_back({document.uri(), &d, &document});
  };
  addDocument(current);
  for (auto &[uri, document] : session.documents) {
    if (document.get() != &current) addDocument(*document);
  }
  for (const auto &[path, definitions] : session.ScannedIndex().files()) {
    if (openPaths.contains(path)) continue;
    for (const Definition &d : definitions) candidates.push_back({UriOfPath(path), &d, nullptr});
  }
  return candidates;
}

// Presses Shift+F12 at the column of line 0 of a window on text; the peek
// window's text, or none when the library opened none.
std::optional<std::string> Peek(sim::Host &host, const std::string &windowName, const std::string &text,
                                uint32_t column) {
  const WindowHandle w = host.OpenWindow(windowName, text);
  host.Window(w)->MoveCursor(column);
  host.PressKey(kPeekKey);
  std::optional<std::string> shown;
  if (sim::EditorWindow *front = host.FrontWindow(); front && front->handle() != w) {
    shown = front->Text();
    host.CloseWindow(front->handle());
  }
  host.CloseWindow(w);
  return shown;
}

// The number a peeked definition line ends with.
std::optional<size_t> PlaceOf(std::string_view peeked) {
  std::string_view line = peeked.substr(0, peeked.find_first_of("\r\n"));
  const size_t blank = line.find_last_of(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  line.remove_prefix(blank + 1);
  size_t place = 0;
  const auto [end, problem] = std::from_chars(line.data(), line.data() + line.size(), place);
  if (problem != std::errc() || end != line.data() + line.size()) return std::nullopt;
  return place;
}

bool NameByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || u >= kFirstHighByte;
}

// The peek takes the name from the cursor on; an editor's cursor may stand
// anywhere in the name, or just after it. The peek starts at the name's start.
uint32_t NameStart(std::string_view line, uint32_t column) {
  if (column > 0 && (column == line.size() || !NameByte(line[column])) && NameByte(line[column - 1])) --column;
  while (column > 0 && column < line.size() && NameByte(line[column]) && NameByte(line[column - 1])) --column;
  return column;
}

std::optional<Candidate> LookUp(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const Position at = ReadPosition(Field(params, "position"));
  OffsetIn(document, at);
  const std::string cursorLine = document.text().LineText(at.line);
  const uint32_t column =
      NameStart(cursorLine, std::min<uint32_t>(at.character, static_cast<uint32_t>(cursorLine.size())));
  const std::vector<Candidate> candidates = Candidates(session, document);
  for (size_t first = 0; first < candidates.size(); first += kPeekBatch) {
    std::string text = cursorLine + "\r\n";
    const size_t last = std::min(candidates.size(), first + kPeekBatch);
    for (size_t i = first; i < last; ++i) {
      const Definition &d = *candidates[i].definition;
      text += std::string(DefinitionKeyword(d.kind)) + " " + d.name + " " + std::to_string(i) + "\r\n";
    }
    const std::optional<std::string> peeked = Peek(session.library.host(), document.name(), text, column);
    if (!peeked) continue;
    const std::optional<size_t> place = PlaceOf(*peeked);
    if (place && *place >= first && *place < last) return candidates[*place];
    // The cursor's own line was the definition chosen.
    for (const Candidate &c : candidates) {
      if (c.document == &document && c.definition->line == at.line) return c;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Result GoToDefinition(Session &session, const json &params) {
  const std::optional<Candidate> found = LookUp(session, params);
  if (!found) return nullptr;
  const uint32_t line = found->definition->line;
  return json{{"uri", found->uri}, {"range", RangeJson({{line, 0}, {line, 0}})}};
}

Result Hover(Session &session, const json &params) {
  const std::optional<Candidate> found = LookUp(session, params);
  if (!found) return nullptr;
  std::string bytes;
  if (found->document) {
    bytes = found->document->text().Text();
  } else {
    const sim::ReadResult read = sim::ReadUserFile(PathOfUri(found->uri).value_or(""), kMaxIndexedFileBytes);
    if (!read.ok()) return nullptr;
    bytes = read.bytes;
  }
  uint32_t more = 0;
  std::string shown = DefinitionText(bytes, *found->definition, kMaxHoverLines, &more);
  std::erase(shown, '\r');
  if (!shown.ends_with('\n')) shown += '\n';
  std::string text = "```foxpro\n" + session.CodePageInUse().Decode(shown) + "```\n";
  if (more > 0) text += "(" + std::to_string(more) + " more lines)\n";
  text += "\n" + BaseName(found->uri) + ":" + std::to_string(found->definition->line + 1) + "\n";
  return json{{"contents", {{"kind", "markdown"}, {"value", text}}}};
}

}  // namespace lsp
