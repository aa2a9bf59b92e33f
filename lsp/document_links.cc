// Document links: the program a line names to run or to take procedures or
// text from (DO file, SET PROCEDURE TO file, #INCLUDE file), where that file
// exists: beside the document first, then in the workspace folders, its name
// in any letter case, with .PRG added where it has no extension.
#include <cctype>
#include <filesystem>
#include <set>
#include <optional>

#include "handlers.h"
#include "sim/file_name_case.h"
#include "sim/ignore_case.h"
#include "sim/program_lexer.h"
#include "text_lines.h"
#include "uri.h"

namespace lsp {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char *kProgramExtension = ".prg";
constexpr size_t kShortestAbbreviation = 4;

bool IsWord(std::string_view line, const sim::LexToken &t, std::string_view word, size_t shortest) {
  if (t.kind != sim::LexKind::Name || t.length < std::min(shortest, word.size()) || t.length > word.size()) return false;
  return sim::EqualIgnoringCase(line.substr(t.start, t.length), word.substr(0, t.length));
}

// The file name that starts at column: up to a blank, a comma or a comment;
// quotes around it are not part of it.
struct NamePlace {
  uint32_t start = 0;
  uint32_t length = 0;
};
NamePlace FileNameAt(std::string_view line, uint32_t column) {
  if (column < line.size() && (line[column] == '"' || line[column] == '\'')) {
    const size_t close = line.find(line[column], column + 1);
    if (close == std::string_view::npos) return {};
    return {column + 1, static_cast<uint32_t>(close - column - 1)};
  }
  uint32_t end = column;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',' &&
         !line.substr(end).starts_with("&&")) {
    ++end;
  }
  return {column, end - column};
}

struct Named {
  NamePlace place;
  bool program;  // .PRG is added to a name without an extension
};

// What the line names, if anything.
std::optional<Named> NamedFile(std::string_view line, const std::vector<sim::LexToken> &tokens, bool doStatement) {
  if (tokens.size() >= 2 && doStatement) return Named{FileNameAt(line, tokens[1].start), true};
  if (tokens.size() >= 4 && IsWord(line, tokens[0], "SET", 3) && IsWord(line, tokens[1], "PROCEDURE", kShortestAbbreviation) &&
      IsWord(line, tokens[2], "TO", 2)) {
    return Named{FileNameAt(line, tokens[3].start), true};
  }
  if (tokens.size() >= 3 && tokens[0].kind == sim::LexKind::Operator && line[tokens[0].start] == '#' &&
      IsWord(line, tokens[1], "INCLUDE", 7)) {
    return Named{FileNameAt(line, tokens[2].start), false};
  }
  return std::nullopt;
}

std::optional<std::string> Resolve(std::string name, bool program, const std::vector<std::string> &folders) {
  for (char &c : name) {
    if (c == '\\') c = '/';
  }
  if (program && fs::path(name).extension().empty()) name += kProgramExtension;
  for (const std::string &folder : folders) {
    const std::string path = fs::path(name).is_absolute() ? name : folder + "/" + name;
    const std::string spelled = sim::ExistingSpelling(path);
    std::error_code error;
    if (fs::is_regular_file(spelled, error)) return fs::path(spelled).lexically_normal().string();
  }
  return std::nullopt;
}

}  // namespace

Result DocumentLinks(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  std::vector<std::string> folders;
  if (const std::optional<std::string> path = PathOfUri(document.uri())) folders.push_back(fs::path(*path).parent_path());
  for (const std::string &folder : session.index.folders()) folders.push_back(folder);
  const std::string text = document.text().Text();
  const std::vector<std::string_view> lines = TextLines(text);
  // DO runs a file only where the library takes DO as no structure (DO WHILE, DO CASE).
  std::vector<bool> doStatement(lines.size(), false);
  for (const sim::KeywordPlace &k : session.OutlineOf(document).keywords) {
    if (k.length == 2 && sim::EqualIgnoringCase(lines[k.line].substr(k.column, 2), "DO")) doStatement[k.line] = true;
  }
  const std::set<std::string> defined = [&] {
    std::set<std::string> names;
    for (const Definition &d : document.Definitions()) {
      std::string upper = d.name;
      for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      names.insert(upper);
    }
    return names;
  }();
  json links = json::array();
  for (uint32_t number = 0; number < lines.size(); ++number) {
    const std::string_view line = lines[number];
    // Past DO, only SET and #INCLUDE name a file: most lines are passed over uncut.
    if (line.find_first_of("#Ss") == std::string_view::npos && !doStatement[number]) continue;
    const std::vector<sim::LexToken> tokens = sim::LexLine(line);
    const std::optional<Named> named = NamedFile(line, tokens, doStatement[number]);
    if (!named || named->place.length == 0) continue;
    std::string name(line.substr(named->place.start, named->place.length));
    std::string upper = name;
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // DO of a procedure of the document runs that procedure.
    if (doStatement[number] && defined.count(upper)) continue;
    const std::optional<std::string> target = Resolve(name, named->program, folders);
    if (!target) continue;
    links.push_back({{"range", RangeJson({{number, named->place.start}, {number, named->place.start + named->place.length}})},
                     {"target", UriOfPath(*target)}});
  }
  return links;
}

}  // namespace lsp
