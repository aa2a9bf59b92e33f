// Semantic tokens: the library's keywords of each statement, the command a
// statement starts with, definitions and calls, and the lexer's comments,
// strings and numbers, so editors without a FoxPro grammar colour the text.
#include <charconv>

#include "handlers.h"
#include "sim/token_roles.h"
#include "text_lines.h"

namespace lsp {

using nlohmann::json;

namespace {

// The legend's order: a token's type and modifier bits are indices into it.
enum TokenType : int { kKeyword, kFunction, kComment, kString, kNumber, kOperator };
// Add writes a TokenType as a plain number and the client looks it up in this array, so both must
// keep the same order and grow together.
constexpr const char *kTypeNames[] = {"keyword", "function", "comment", "string", "number", "operator"};
// The modifiers are bits, not indices: value 1 is bit 0 and names entry 0, value 2 is bit 1 and
// names entry 1. A further one would be 4.
enum TokenModifier : int { kDeclaration = 1, kDefaultLibrary = 2 };
constexpr const char *kModifierNames[] = {"declaration", "defaultLibrary"};

// Holds the numbers of the semantic token format as comma-separated text, five for each token,
// with positions relative to the token before. Tokens must be added in ascending order, or the
// unsigned differences wrap around.
struct Encoder {
  std::string data;
  uint32_t line = 0;
  uint32_t start = 0;
  void Add(uint32_t tokenLine, uint32_t tokenStart, uint32_t length, int type, int modifiers = 0) {
    // Returning before line and start change keeps the next token relative to the last one
    // written.
    if (length == 0) return;
    const uint32_t deltaStart = tokenLine == line ? tokenStart - start : tokenStart;
    for (const uint32_t n : {tokenLine - line, deltaStart, length, static_cast<uint32_t>(type), static_cast<uint32_t>(modifiers)}) {
      // A 32-bit number has at most ten digits, so to_chars cannot run out of room.
      char digits[16];
      const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
      if (!data.empty()) data += ',';
      data.append(digits, end);
    }
    line = tokenLine;
    start = tokenStart;
  }
};

// The legend's type and modifiers of each role.
struct TokenEncoding {
  int type;
  int modifiers;
};
TokenEncoding EncodingOf(sim::TokenRole role) {
  switch (role) {
    case sim::TokenRole::Keyword: return {kKeyword, 0};
    case sim::TokenRole::Command: return {kKeyword, kDefaultLibrary};
    case sim::TokenRole::Definition: return {kFunction, kDeclaration};
    case sim::TokenRole::Call: return {kFunction, 0};
    case sim::TokenRole::Comment: return {kComment, 0};
    case sim::TokenRole::String: return {kString, 0};
    case sim::TokenRole::Number: return {kNumber, 0};
    case sim::TokenRole::Logical: return {kOperator, 0};
  }
  // Reached only by a value outside the cases above.
  return {kOperator, 0};
}

void EncodeLine(Encoder &out, uint32_t number, std::string_view line, uint8_t role, int keywordColumn) {
  for (const sim::RoledToken &t : sim::RoleTokens(line, role, keywordColumn)) {
    const TokenEncoding e = EncodingOf(t.role);
    out.Add(number, t.start, t.length, e.type, e.modifiers);
  }
}

std::string Encode(Session &session, Document &document, uint32_t first, uint32_t last) {
  const sim::StructureOutline &outline = session.OutlineOf(document);
  const std::string text = document.text().Text();
  // The lines are views into text, which therefore has to stay alive until the loop below is done.
  const std::vector<std::string_view> lines = TextLines(text);
  // A column of -1 means the line has no structure keyword. The outline must describe this same
  // text, because its line numbers index the vector directly.
  std::vector<int> keywordColumn(lines.size(), -1);
  for (const sim::KeywordPlace &k : outline.keywords) keywordColumn[k.line] = static_cast<int>(k.column);
  std::vector<bool> textBody(lines.size(), false);
  for (const sim::OutlineStructure &s : outline.structures) {
    if (s.keyword != "TEXT") continue;
    // The closing line of a finished body is coloured as code, so it is excluded. An unclosed body
    // runs through its lastLine.
    const uint32_t end = s.closed ? s.end.line : s.lastLine + 1;
    for (uint32_t line = s.opener.line + 1; line < end && line < lines.size(); ++line) textBody[line] = true;
  }
  Encoder out;
  // Last is inclusive and may lie beyond the text, as it does when SemanticTokensFull passes the
  // line count. The second test then ends the loop.
  for (uint32_t number = first; number <= last && number < lines.size(); ++number) {
    const std::string_view line = lines[number];
    if (textBody[number]) {
      // Indentation is left uncoloured, and a blank line in a body yields no token.
      const size_t from = line.find_first_not_of(" \t");
      if (from != std::string_view::npos) out.Add(number, static_cast<uint32_t>(from), static_cast<uint32_t>(line.size() - from), kString);
      continue;
    }
    const uint8_t role = number < outline.roles.size() ? outline.roles[number] : uint8_t{kLineRolePlain};
    EncodeLine(out, number, line, role, keywordColumn[number]);
  }
  // The object is written by hand as finished JSON, so Server::Reply can splice it in without
  // building a tree. No tokens gives an empty data array.
  return "{\"data\":[" + out.data + "]}";
}

}  // namespace

json SemanticTokensLegend() {
  return {{"tokenTypes", kTypeNames}, {"tokenModifiers", kModifierNames}};
}

Result SemanticTokensFull(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  return JsonText{Encode(session, document, 0, document.text().LineCount())};
}

Result SemanticTokensRange(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const Range range = ReadRange(Field(params, "range"));
  OffsetIn(document, range.start);
  OffsetIn(document, range.end);
  // Whole lines are encoded, whatever columns the range names, and a range given backwards is put
  // in order first.
  return JsonText{Encode(session, document, std::min(range.start.line, range.end.line), std::max(range.start.line, range.end.line))};
}

}  // namespace lsp
