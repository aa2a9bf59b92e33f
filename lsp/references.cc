// References and rename of a PROCEDURE or FUNCTION across the open documents
// and the workspace's program files: the definition's name and every call of
// it (DO name, DO name WITH, name(, =name(), whole words in any letter case,
// never in a string, a comment or a TEXT body.
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "handlers.h"
#include "rpc_error.h"
#include "sim/ignore_case.h"
#include "sim/program_lexer.h"
#include "sim/user_file.h"
#include "sim/word_bytes.h"
#include "text_lines.h"
#include "uri.h"

namespace lsp {

using nlohmann::json;

namespace {

constexpr std::string_view kDoWord = "DO";

// The cast comes first because toupper is undefined for a negative char, which a byte above 127
// can be where char is signed.
bool SameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// The range is half open, from the name's first column to the one after its last. The flag lets
// References leave a definition out, while Rename edits both kinds.
struct Occurrence {
  Range range;
  bool definition;
};

// The uses of name in one text: defined on the given lines, TEXT bodies on the skipped ones.
std::vector<Occurrence> FindUses(std::string_view text, std::string_view name, const std::vector<Definition> &definitions,
                                 const std::set<uint32_t> &skipped) {
  // Definitions of other names are dropped here, so a line counts as defining only for the name
  // searched. A name defined twice in one text gives two lines.
  std::set<uint32_t> definitionLines;
  for (const Definition &d : definitions) {
    if (sim::EqualIgnoringCase(d.name, name)) definitionLines.insert(d.line);
  }
  std::vector<Occurrence> found;
  const std::vector<std::string_view> lines = TextLines(text);
  for (uint32_t number = 0; number < lines.size(); ++number) {
    const std::string_view line = lines[number];
    // Most lines hold no such word: the search is cheaper than the cut.
    if (skipped.count(number) || std::search(line.begin(), line.end(), name.begin(), name.end(), SameLetter) == line.end()) {
      continue;
    }
    const std::vector<sim::LexToken> tokens = sim::LexLine(line);
    for (size_t i = 0; i < tokens.size(); ++i) {
      const sim::LexToken &t = tokens[i];
      // Comparing the whole token keeps a name from matching inside a longer one: Calc is not
      // found in Recalc, though the cheap search above lets that line through.
      if (t.kind != sim::LexKind::Name || !sim::EqualIgnoringCase(line.substr(t.start, t.length), name)) continue;
      const auto isOperator = [&](size_t at, char c) {
        return at < tokens.size() && tokens[at].kind == sim::LexKind::Operator && line[tokens[at].start] == c;
      };
      // On a definition's line the name is the second token, as in PROCEDURE Calc, where token 0
      // is PROCEDURE and token 1 is Calc. A Calc further along the same line must qualify as a
      // call instead.
      const bool defines = i == 1 && definitionLines.count(number) > 0;
      // A dot that touches the word makes it a file name, not a use. In DO calc.prg the word
      // starts at 3 and is 4 long, so a dot token at 7 rules it out.
      const bool afterDo = i > 0 && tokens[i - 1].kind == sim::LexKind::Name &&
                           sim::EqualIgnoringCase(line.substr(tokens[i - 1].start, tokens[i - 1].length), kDoWord) &&
                           !(isOperator(i + 1, '.') && tokens[i + 1].start == t.start + t.length);
      // This covers both name( and =name(, since only the token after the name is looked at. The
      // bounds check in isOperator makes a name at the end of the line simply not a call.
      const bool called = isOperator(i + 1, '(');
      if (defines || afterDo || called) found.push_back({{{number, t.start}, {number, t.start + t.length}}, defines});
    }
  }
  return found;
}

// The lines of TEXT bodies in the outline.
std::set<uint32_t> TextBodies(const sim::StructureOutline &outline) {
  std::set<uint32_t> lines;
  for (const sim::OutlineStructure &s : outline.structures) {
    if (s.keyword != "TEXT") continue;
    for (uint32_t line = s.opener.line + 1; line < s.lastLine || (!s.closed && line == s.lastLine); ++line) lines.insert(line);
  }
  return lines;
}

// Every text a name is looked for in: the open documents, then the
// workspace's files that are not open.
template <typename Visit>
void ForEachText(Session &session, std::string_view name, Visit visit) {
  // The URIs seen here keep an open file from being visited a second time from disk, so the
  // editor's text wins over the saved one and no use is listed twice.
  std::set<std::string> open;
  for (auto &[uri, document] : session.documents) {
    open.insert(uri);
    visit(uri, document->text().Text(), document->Definitions(), TextBodies(session.OutlineOf(*document)));
  }
  for (const auto &[path, definitions] : session.ScannedIndex().files()) {
    const std::string uri = UriOfPath(path);
    if (open.count(uri)) continue;
    // A file that cannot be read contributes nothing, and the walk goes on with the next.
    const sim::ReadResult read = sim::ReadUserFile(path, kMaxIndexedFileBytes);
    // Only a file that holds the name is outlined for its TEXT bodies.
    if (!read.ok() || std::search(read.bytes.begin(), read.bytes.end(), name.begin(), name.end(), SameLetter) == read.bytes.end()) {
      continue;
    }
    // The text handed over is a view of bytes that die with this iteration, so a visitor must
    // finish with it before returning.
    visit(uri, read.bytes, definitions, TextBodies(session.library.Outline(read.bytes)));
  }
}

// The name keeps the spelling found at the cursor, in the document's own bytes. The range covers
// that one word and is used only by PrepareRename.
struct Target {
  std::string name;
  Range range;
};

// The defined name at the position; an RpcError naming why there is none.
Target TargetAt(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const Position at = ReadPosition(Field(params, "position"));
  OffsetIn(document, at);
  const std::string line = document.text().LineText(at.line);
  const sim::NameAt name = sim::NameAtColumn(line, at.character);
  // The refusals here use kRequestFailed, which References turns into an empty list and the rename
  // requests pass on to the client.
  if (!name) throw RpcError(kRequestFailed, "no name here");
  const Target target{line.substr(name.start, name.length), {{at.line, name.start}, {at.line, name.start + name.length}}};
  // Line and column are both compared, so a word is refused only where the outline takes it as a
  // keyword, not because it is spelled like one.
  for (const sim::KeywordPlace &k : session.OutlineOf(document).keywords) {
    if (k.line == at.line && k.column == name.start) throw RpcError(kRequestFailed, target.name + " is a keyword");
  }
  // One definition anywhere is enough, in an open document or an indexed file, so the cursor may
  // stand on a call whose procedure lives elsewhere.
  bool defined = false;
  const auto look = [&](const std::vector<Definition> &definitions) {
    defined = defined || std::any_of(definitions.begin(), definitions.end(),
                                     [&](const Definition &d) { return sim::EqualIgnoringCase(d.name, target.name); });
  };
  for (auto &entry : session.documents) look(entry.second->Definitions());
  for (const auto &entry : session.ScannedIndex().files()) look(entry.second);
  if (!defined) throw RpcError(kRequestFailed, target.name + " is no PROCEDURE or FUNCTION defined here");
  return target;
}

// Total2 passes and 2Total does not: a digit may stand anywhere but first. The empty test must
// come before name[0] is read.
bool ValidName(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), sim::IsWordByte);
}

}  // namespace

Result References(Session &session, const json &params) {
  std::optional<Target> target;
  try {
    target = TargetAt(session, params);
  } catch (const RpcError &e) {
    // Only a declined request becomes an empty result. Other codes, such as invalid parameters,
    // still reach the client as errors.
    if (e.code() != kRequestFailed) throw;
    return json::array();
  }
  // Without a context object, or without the flag in it, definitions are left out. A flag that is
  // not a boolean makes value() throw, which the server answers as invalid parameters.
  const bool withDeclaration = params.contains("context") && params["context"].is_object() &&
                               params["context"].value("includeDeclaration", false);
  json locations = json::array();
  ForEachText(session, target->name, [&](const std::string &uri, std::string_view text, const std::vector<Definition> &definitions,
                           const std::set<uint32_t> &skipped) {
    for (const Occurrence &o : FindUses(text, target->name, definitions, skipped)) {
      if (o.definition && !withDeclaration) continue;
      locations.push_back({{"uri", uri}, {"range", RangeJson(o.range)}});
    }
  });
  return locations;
}

Result PrepareRename(Session &session, const json &params) {
  const Target target = TargetAt(session, params);
  // The name is held in the document's code page, so it is decoded before it goes into JSON, which
  // must be UTF-8.
  return json{{"range", RangeJson(target.range)}, {"placeholder", session.DocumentOf(params).codePage().Decode(target.name)}};
}

Result Rename(Session &session, const json &params) {
  const Target target = TargetAt(session, params);
  const json &newName = Field(params, "newName");
  if (!newName.is_string()) throw RpcError(kInvalidParams, "\"newName\" is not a string");
  // The new name is encoded only to be tested byte by byte in ValidName. The edits carry the
  // client's own JSON string.
  const std::string bytes = session.CodePageInUse().Encode(newName.get<std::string>());
  if (!ValidName(bytes)) throw RpcError(kInvalidParams, "'" + newName.get<std::string>() + "' is not a name");
  json changes = json::object();
  ForEachText(session, target.name, [&](const std::string &uri, std::string_view text, const std::vector<Definition> &definitions,
                           const std::set<uint32_t> &skipped) {
    json edits = json::array();
    // Definitions are not filtered out as in References: the name must change there along with its
    // calls.
    for (const Occurrence &o : FindUses(text, target.name, definitions, skipped)) {
      edits.push_back({{"range", RangeJson(o.range)}, {"newText", newName}});
    }
    // A text without uses gets no key, so the client is not told to touch it.
    if (!edits.empty()) changes[uri] = std::move(edits);
  });
  return json{{"changes", changes}};
}

}  // namespace lsp
