// Definition and hover: the name at the cursor looked up among the
// definitions the library's procedure scan finds, in the current document
// first, then in the other open documents and the program files of the
// workspace.
//
// Names are matched as FoxPro tells them apart, not by the peek's rules (the
// library's own window takes the last match of the first ten characters,
// letter case compared): the definitions whose whole name matches in any
// letter case, and where none does, those that match in the first ten
// characters. Several matches give all of them, so the editor offers the
// choice. A name found nowhere has the workspace looked at again for program
// files created since it was scanned (a client may watch no files for us).
#include <algorithm>
#include <cctype>
#include <set>

#include "handlers.h"
#include "sim/user_file.h"
#include "uri.h"

namespace lsp {

using nlohmann::json;

namespace {

// The length FoxPro 2.x tells names apart by.
constexpr size_t kSignificantNameLength = 10;
// Hover shows at most this many lines of a definition.
constexpr uint32_t kMaxHoverLines = 60;
constexpr unsigned char kFirstHighByte = 0x80;
constexpr std::string_view kCallKeyword = "DO";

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

bool NameByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || u >= kFirstHighByte;
}

// An editor's cursor may stand anywhere in the name, or just after it.
uint32_t NameStart(std::string_view line, uint32_t column) {
  if (column > 0 && (column == line.size() || !NameByte(line[column])) && NameByte(line[column - 1])) --column;
  while (column > 0 && column < line.size() && NameByte(line[column]) && NameByte(line[column - 1])) --column;
  return column;
}

std::string_view NameFrom(std::string_view line, size_t start) {
  size_t end = start;
  while (end < line.size() && NameByte(line[end])) ++end;
  return line.substr(start, end - start);
}

// Letters compared in either case (ASCII; the code page's others as they are).
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The name at the cursor, taken as the peek takes it: blanks and "=" passed
// over, then a DO and its blanks; but whole.
std::string_view NameAt(std::string_view line, uint32_t column) {
  size_t at = NameStart(line, std::min<uint32_t>(column, static_cast<uint32_t>(line.size())));
  at = std::min(line.find_first_not_of(" \t=", at), line.size());
  const std::string_view word = NameFrom(line, at);
  if (SameLetters(word, kCallKeyword) && at + word.size() < line.size()) {
    at = std::min(line.find_first_not_of(" \t", at + word.size()), line.size());
  }
  return NameFrom(line, at);
}

std::vector<Candidate> Matching(const std::vector<Candidate> &candidates, std::string_view name) {
  std::vector<Candidate> found;
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(found),
               [&](const Candidate &c) { return SameLetters(c.definition->name, name); });
  if (!found.empty()) return found;
  const auto significant = [](std::string_view n) { return n.substr(0, kSignificantNameLength); };
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(found), [&](const Candidate &c) {
    return SameLetters(significant(c.definition->name), significant(name));
  });
  return found;
}

std::vector<Candidate> LookUp(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const Position at = ReadPosition(Field(params, "position"));
  OffsetIn(document, at);
  const std::string cursorLine = document.text().LineText(at.line);
  const std::string_view name = NameAt(cursorLine, at.character);
  if (name.empty()) return {};
  std::vector<Candidate> found = Matching(Candidates(session, document), name);
  if (found.empty() && session.IndexNewFiles()) found = Matching(Candidates(session, document), name);
  return found;
}

json LocationJson(const Candidate &c) {
  const uint32_t line = c.definition->line;
  return {{"uri", c.uri}, {"range", RangeJson({{line, 0}, {line, 0}})}};
}

}  // namespace

Result GoToDefinition(Session &session, const json &params) {
  const std::vector<Candidate> found = LookUp(session, params);
  if (found.empty()) return nullptr;
  json locations = json::array();
  for (const Candidate &c : found) locations.push_back(LocationJson(c));
  return locations;
}

Result Hover(Session &session, const json &params) {
  const std::vector<Candidate> found = LookUp(session, params);
  if (found.empty()) return nullptr;
  const Candidate &first = found.front();
  std::string bytes;
  if (first.document) {
    bytes = first.document->text().Text();
  } else {
    const sim::ReadResult read = sim::ReadUserFile(PathOfUri(first.uri).value_or(""), kMaxIndexedFileBytes);
    if (!read.ok()) return nullptr;
    bytes = read.bytes;
  }
  uint32_t more = 0;
  std::string shown = DefinitionText(bytes, *first.definition, kMaxHoverLines, &more);
  std::erase(shown, '\r');
  if (!shown.ends_with('\n')) shown += '\n';
  std::string text = "```foxpro\n" + session.CodePageInUse().Decode(shown) + "```\n";
  if (more > 0) text += "(" + std::to_string(more) + " more lines)\n";
  text += "\n" + BaseName(first.uri) + ":" + std::to_string(first.definition->line + 1) + "\n";
  if (found.size() > 1) {
    text += "\nalso:";
    for (size_t i = 1; i < found.size(); ++i) {
      text += (i > 1 ? ", " : " ") + BaseName(found[i].uri) + ":" + std::to_string(found[i].definition->line + 1);
    }
    text += "\n";
  }
  return json{{"contents", {{"kind", "markdown"}, {"value", text}}}};
}

}  // namespace lsp
