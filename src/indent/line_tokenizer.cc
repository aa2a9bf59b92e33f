#include "indent/line_tokenizer.h"

#include <cstring>

#include "editor/text_bytes.h"
#include "indent/delimiters.h"

namespace {

class TokenWriter {
 public:
  explicit TokenWriter(TokenList &list) : list_(list) { list_.count = 0; }
  void Append(char c) {
    list_.bytes[at_ + 1 + length_] = static_cast<uint8_t>(c);
    ++length_;
  }
  void Store() {
    list_.bytes[at_] = length_;
    at_ = static_cast<uint16_t>(at_ + 1 + length_);
    length_ = 0;
    ++list_.count;
  }

 private:
  TokenList &list_;
  uint16_t at_ = 0;
  uint8_t length_ = 0;
};

void CutTokens(std::string_view text, TokenList &tokens, TokenCut cut) {
  TokenWriter writer(tokens);
  tokens.complete = cut == TokenCut::All;
  size_t i = 0;
  for (;;) {
    if (i == text.size() || text[i] == kCarriageReturn) {
      writer.Store();
      tokens.complete = true;
      return;
    }
    if (IsDelimiter(text[i])) {
      writer.Store();
      if (cut == TokenCut::First) return;
      while (i < text.size() && IsDelimiter(text[i])) ++i;
      // Delimiters before the end add no empty token.
      if (i == text.size() || text[i] == kCarriageReturn) return;
      continue;
    }
    writer.Append(UpperCaseByte(text[i]));
    ++i;
  }
}

}  // namespace

Token FirstToken(const TokenList &list) {
  const uint8_t length = list.bytes[0];
  return {{reinterpret_cast<const char *>(list.bytes + 1), length}, static_cast<uint16_t>(1 + length)};
}

Token NextToken(const TokenList &list, const Token &token) {
  const uint8_t length = list.bytes[token.next];
  return {{reinterpret_cast<const char *>(list.bytes + token.next + 1), length},
          static_cast<uint16_t>(token.next + 1 + length)};
}

void CutAllTokens(const LineText &lineText, TokenList &tokens) {
  if (!tokens.complete) CutTokens(lineText.Text(), tokens, TokenCut::All);
}

bool TokenizeLine(const char *line, uint32_t length, LineText &lineText, TokenList &tokens, TokenCut cut) {
  const uint8_t endLength = LineEndLength(line, length);
  uint32_t first = 0;
  const uint32_t textEnd = length - endLength;
  while (first < textEnd && IsSpaceOrTab(line[first])) ++first;
  if (textEnd - first > kMaxLineText) return false;
  const uint32_t kept = length - first;
  std::memcpy(lineText.bytes, line + first, kept);
  lineText.count = static_cast<uint8_t>(kept);
  lineText.endLength = endLength;
  CutTokens(lineText.Text(), tokens, cut);
  return true;
}
