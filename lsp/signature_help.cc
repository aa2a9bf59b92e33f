// Signature help: inside a call (name( ... ) or DO name WITH ...), the
// parameters of the definition, read from its PARAMETERS line (or the list
// after its name).
#include <algorithm>
#include <cctype>
#include <optional>

#include "handlers.h"
#include "sim/ignore_case.h"
#include "sim/program_lexer.h"
#include "sim/user_file.h"
#include "text_lines.h"

namespace lsp {

using nlohmann::json;

namespace {

constexpr std::string_view kParametersWord = "PARAMETERS";
constexpr size_t kShortestAbbreviation = 4;  // FoxPro takes a command word from four letters
constexpr std::string_view kDoWord = "DO";
constexpr std::string_view kWithWord = "WITH";

// argument counts from 0: it is the number of commas passed before the cursor.
struct Call {
  std::string name;
  bool withDo = false;
  uint32_t argument = 0;
};

// The token's kind is tested along with its character, so a comma or parenthesis that begins a
// token of another kind does not count.
bool IsOperator(std::string_view line, const sim::LexToken &t, char c) {
  return t.kind == sim::LexKind::Operator && line[t.start] == c;
}

bool IsWord(std::string_view line, const sim::LexToken &t, std::string_view word) {
  return t.kind == sim::LexKind::Name && sim::EqualIgnoringCase(line.substr(t.start, t.length), word);
}

// The call the cursor stands in, on its line up to the cursor.
std::optional<Call> CallAt(std::string_view before) {
  // Walks back from the cursor to the nearest parenthesis still open. In "a(b(1, 2), " the last
  // comma counts, the closed b(1, 2) is skipped through depth, and the result is a with argument
  // 1.
  const std::vector<sim::LexToken> tokens = sim::LexLine(before);
  int depth = 0;
  uint32_t commas = 0;
  for (size_t i = tokens.size(); i-- > 0;) {
    const sim::LexToken &t = tokens[i];
    if (IsOperator(before, t, ')')) {
      ++depth;
    } else if (IsOperator(before, t, '(')) {
      if (depth == 0) {
        // An open parenthesis with no name before it only groups, so there is no call to help
        // with.
        if (i == 0 || tokens[i - 1].kind != sim::LexKind::Name) return std::nullopt;
        return Call{std::string(before.substr(tokens[i - 1].start, tokens[i - 1].length)), false, commas};
      }
      --depth;
    } else if (depth == 0 && IsOperator(before, t, ',')) {
      ++commas;
    }
  }
  // Reached only when no parenthesis is open before the cursor, so a function call inside the WITH
  // list is helped first. The line must begin with DO, a name and WITH.
  if (tokens.size() >= 3 && IsWord(before, tokens[0], kDoWord) && tokens[1].kind == sim::LexKind::Name &&
      IsWord(before, tokens[2], kWithWord)) {
    uint32_t argument = 0;
    for (size_t i = 3; i < tokens.size(); ++i) argument += IsOperator(before, tokens[i], ',') ? 1 : 0;
    return Call{std::string(before.substr(tokens[1].start, tokens[1].length)), true, argument};
  }
  return std::nullopt;
}

bool IsParametersWord(std::string_view word) {
  // Takes any beginning of the word from four letters on: "PARA" and "param" pass, "PAR" is too
  // short, and "PARAMS" differs at its sixth letter.
  return word.size() >= kShortestAbbreviation && word.size() <= kParametersWord.size() &&
         sim::EqualIgnoringCase(word, kParametersWord.substr(0, word.size()));
}

std::vector<std::string> NamesAfter(std::string_view line, const std::vector<sim::LexToken> &tokens, size_t from) {
  std::vector<std::string> names;
  for (size_t i = from; i < tokens.size(); ++i) {
    const sim::LexToken &t = tokens[i];
    if (IsOperator(line, t, ')')) break;
    // m.value names value
    if (t.kind == sim::LexKind::Name && !(i + 1 < tokens.size() && IsOperator(line, tokens[i + 1], '.'))) {
      names.emplace_back(line.substr(t.start, t.length));
    }
  }
  return names;
}

// The definition's parameters: its PARAMETERS line, or the list after its name.
std::vector<std::string> ParametersOf(std::string_view text, const Definition &d) {
  const std::vector<std::string_view> lines = TextLines(text);
  // The definition's line may lie past the end of the text, as when an indexed file has become
  // shorter since it was scanned.
  if (d.line >= lines.size()) return {};
  const std::vector<sim::LexToken> head = sim::LexLine(lines[d.line]);
  for (size_t i = 0; i + 1 < head.size(); ++i) {
    // A list in parentheses settles it, and the lines below are not read: "FUNCTION add(a, b)"
    // gives a and b.
    if (IsOperator(lines[d.line], head[i], '(')) return NamesAfter(lines[d.line], head, i + 1);
  }
  // endLine itself is not read, and the size check guards against a text shorter than the
  // definition says.
  for (uint32_t line = d.line + 1; line < d.endLine && line < lines.size(); ++line) {
    const std::vector<sim::LexToken> tokens = sim::LexLine(lines[line]);
    if (tokens.empty() || tokens[0].kind == sim::LexKind::Comment) continue;
    if (tokens[0].kind == sim::LexKind::Name && IsParametersWord(lines[line].substr(tokens[0].start, tokens[0].length))) {
      return NamesAfter(lines[line], tokens, 1);
    }
  }
  return {};
}

}  // namespace

Result SignatureHelp(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const Position at = ReadPosition(Field(params, "position"));
  const TextPos offset = OffsetIn(document, at);
  const std::string line = document.text().LineText(at.line);
  // The cursor's place in the line comes from the offset less the line's start, because
  // at.character counts the client's units and not bytes.
  const std::optional<Call> call = CallAt(std::string_view(line).substr(0, offset - document.text().LineStart(at.line)));
  if (!call) return json();
  // Unset means no definition was found; set but empty means one was found that takes no
  // parameters, which still gets a signature.
  std::optional<std::vector<std::string>> parameters;
  std::string defined;
  const auto look = [&](std::string_view text, const std::vector<Definition> &definitions) {
    for (const Definition &d : definitions) {
      // The first definition found wins, so the order of the searches is the order of preference:
      // this document, the other open ones, then the indexed files.
      if (parameters || !sim::EqualIgnoringCase(d.name, call->name)) continue;
      parameters = ParametersOf(text, d);
      defined = d.name;
    }
  };
  look(document.text().Text(), document.Definitions());
  for (auto &[uri, other] : session.documents) {
    if (!parameters && other.get() != &document) look(other->text().Text(), other->Definitions());
  }
  if (!parameters) {
    for (const auto &[path, definitions] : session.ScannedIndex().files()) {
      if (parameters) break;
      // The index already knows the names, so only a file that defines this one is read from disk.
      // If the read fails, the search goes on with the next file.
      if (std::none_of(definitions.begin(), definitions.end(),
                       [&](const Definition &d) { return sim::EqualIgnoringCase(d.name, call->name); })) {
        continue;
      }
      const sim::ReadResult read = sim::ReadUserFile(path, kMaxIndexedFileBytes);
      if (read.ok()) look(read.bytes, definitions);
    }
  }
  if (!parameters) return json();
  const CodePage &page = document.codePage();
  // The label takes the form of the call: "DO show WITH a, b" or "add(a, b)". Without parameters
  // it is "DO show" or "add()".
  std::string label = call->withDo ? "DO " + page.Decode(defined) + (parameters->empty() ? "" : " WITH ")
                                   : page.Decode(defined) + "(";
  json labels = json::array();
  for (size_t i = 0; i < parameters->size(); ++i) {
    if (i > 0) label += ", ";
    const std::string name = page.Decode((*parameters)[i]);
    // Each parameter's label is the same text that goes into the signature's label, where the
    // client looks for it to highlight it.
    labels.push_back({{"label", name}});
    label += name;
  }
  if (!call->withDo) label += ")";
  json signature = {{"label", label}, {"parameters", labels}};
  // activeParameter is held to the last parameter: with two of them, a cursor in the fifth
  // argument gives 1. With none it is 0, and the test for empty keeps size() - 1 from wrapping
  // round.
  return json{{"signatures", json::array({signature})},
              {"activeSignature", 0},
              {"activeParameter", std::min<uint32_t>(call->argument, parameters->empty() ? 0 : static_cast<uint32_t>(parameters->size() - 1))}};
}

}  // namespace lsp
