#include "program_lexer.h"

#include "ignore_case.h"
#include "word_bytes.h"

namespace sim {

namespace {

constexpr std::string_view kNoteWord = "NOTE";
constexpr std::string_view kLineComment = "&&";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\x1A'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameStart(char c) { return IsWordByte(c) && !IsDigit(c); }
constexpr bool IsHexDigit(char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

uint32_t NameEnd(std::string_view line, uint32_t at) {
  while (at < line.size() && IsWordByte(line[at])) ++at;
  return at;
}

uint32_t NumberEnd(std::string_view line, uint32_t at) {
  if (line[at] == '0' && at + 1 < line.size() && (line[at + 1] == 'x' || line[at + 1] == 'X')) {
    uint32_t end = at + 2;
    while (end < line.size() && IsHexDigit(line[end])) ++end;
    if (end > at + 2) return end;
  }
  while (at < line.size() && IsDigit(line[at])) ++at;
  if (at + 1 < line.size() && line[at] == '.' && IsDigit(line[at + 1])) {
    ++at;
    while (at < line.size() && IsDigit(line[at])) ++at;
  }
  return at;
}

// .T., .AND. and the like: letters between two full stops.
uint32_t LogicalEnd(std::string_view line, uint32_t at) {
  uint32_t end = at + 1;
  while (end < line.size() && IsLetter(line[end])) ++end;
  return end > at + 1 && end < line.size() && line[end] == '.' ? end + 1 : at;
}

// A [ opens a string only where a value may begin, not after a name or a
// closing bracket (an array's element).
bool BracketOpensString(const std::vector<LexToken> &tokens, std::string_view line) {
  if (tokens.empty()) return true;
  const LexToken &last = tokens.back();
  if (last.kind == LexKind::Name || last.kind == LexKind::Number || last.kind == LexKind::String) return false;
  const char c = line[last.start];
  return !(last.kind == LexKind::Operator && (c == ')' || c == ']'));
}

uint32_t FirstNonBlank(std::string_view line) {
  uint32_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

// A whole-line comment: * first, or the word NOTE.
bool StartsComment(std::string_view line, uint32_t at) {
  if (at >= line.size()) return false;
  if (line[at] == '*') return true;
  const uint32_t end = NameEnd(line, at);
  return end - at == kNoteWord.size() && EqualIgnoringCase(line.substr(at, end - at), kNoteWord);
}

}  // namespace

std::vector<LexToken> LexLine(std::string_view line) {
  std::vector<LexToken> tokens;
  LexLine(line, tokens);
  return tokens;
}

void LexLine(std::string_view line, std::vector<LexToken> &tokens) {
  tokens.clear();
  uint32_t at = FirstNonBlank(line);
  const auto size = static_cast<uint32_t>(line.size());
  if (StartsComment(line, at)) {
    tokens.push_back({LexKind::Comment, at, size - at});
    return;
  }
  while (at < size) {
    const char c = line[at];
    if (IsBlank(c)) {
      ++at;
      continue;
    }
    LexToken token{LexKind::Operator, at, 1};
    if (line.substr(at).starts_with(kLineComment)) {
      token = {LexKind::Comment, at, size - at};
    } else if (IsNameStart(c)) {
      token = {LexKind::Name, at, NameEnd(line, at) - at};
    } else if (IsDigit(c) || (c == '.' && at + 1 < size && IsDigit(line[at + 1]))) {
      token = {LexKind::Number, at, NumberEnd(line, at) - at};
    } else if (c == '.' && LogicalEnd(line, at) > at) {
      token = {LexKind::Logical, at, LogicalEnd(line, at) - at};
    } else if (c == '\'' || c == '"' || (c == '[' && BracketOpensString(tokens, line))) {
      const char close = c == '[' ? ']' : c;
      const size_t end = line.find(close, at + 1);
      token = {LexKind::String, at, (end == std::string_view::npos ? size : static_cast<uint32_t>(end) + 1) - at};
    }
    tokens.push_back(token);
    at = token.start + token.length;
  }
}

NameAt NameAtColumn(std::string_view line, uint32_t column) {
  for (const LexToken &token : LexLine(line)) {
    if (token.start > column) break;
    if (token.kind == LexKind::Name && column <= token.start + token.length) return {token.start, token.length};
  }
  return {};
}

bool IsCommentLine(std::string_view line) {
  const uint32_t at = FirstNonBlank(line);
  return StartsComment(line, at) || line.substr(at).starts_with(kLineComment);
}

}  // namespace sim
