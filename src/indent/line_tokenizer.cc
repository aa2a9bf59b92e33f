#include "indent/line_tokenizer.h"

#include <array>

#include "editor/text_bytes.h"
#include "indent/delimiters.h"
#include "indent/keyword_hash.h"
#include "indent/keyword_table.h"

namespace {

// What a character does to the token being cut.
constexpr uint8_t kPartOfToken = 0;
constexpr uint8_t kDelimiter = 1;
constexpr uint8_t kEndOfScan = 2;

constexpr std::array<uint8_t, 256> MakeCharKinds() {
  std::array<uint8_t, 256> kinds{};
  for (int c = 0; c < 256; ++c) {
    if (IsDelimiter(static_cast<char>(c))) kinds[c] = kDelimiter;
  }
  kinds[static_cast<unsigned char>(kCarriageReturn)] = kEndOfScan;
  return kinds;
}

constexpr std::array<uint8_t, 256> kCharKinds = MakeCharKinds();

uint8_t KindAt(std::string_view text, size_t i) {
  return i == text.size() ? kEndOfScan : kCharKinds[static_cast<unsigned char>(text[i])];
}

// Cuts the token that starts at `from` into the list at `at`; gives where it ends.
size_t CutToken(std::string_view text, size_t from, TokenList &tokens, uint16_t at) {
  uint8_t *out = tokens.bytes + at + 1;
  size_t i = from;
  for (; KindAt(text, i) == kPartOfToken; ++i) out[i - from] = static_cast<uint8_t>(UpperCaseByte(text[i]));
  tokens.bytes[at] = static_cast<uint8_t>(i - from);
  ++tokens.count;
  return i;
}

void CutTokens(std::string_view text, TokenList &tokens, TokenCut cut) {
  tokens.count = 0;
  if (cut == TokenCut::FirstIfKeyword && !(text.size() >= 2 && MayBeginKeyword(text[0], text[1]))) {
    tokens.complete = false;
    return;
  }
  size_t i = CutToken(text, 0, tokens, 0);
  tokens.firstHash = KeywordHash(FirstToken(tokens).text);
  uint16_t at = static_cast<uint16_t>(1 + tokens.bytes[0]);
  tokens.complete = KindAt(text, i) == kEndOfScan;
  if (tokens.complete || cut != TokenCut::All) return;
  for (;;) {
    // Delimiters before the end add no empty token.
    while (KindAt(text, i) == kDelimiter) ++i;
    if (KindAt(text, i) == kEndOfScan) break;
    const size_t start = i;
    i = CutToken(text, start, tokens, at);
    at = static_cast<uint16_t>(at + 1 + (i - start));
    if (KindAt(text, i) == kEndOfScan) break;
  }
  tokens.complete = true;
}

}  // namespace

void CutAllTokens(const LineText &lineText, TokenList &tokens) {
  if (!tokens.complete) CutTokens(lineText.Text(), tokens, TokenCut::All);
}

bool TokenizeLine(const char *line, uint32_t length, LineText &lineText, TokenList &tokens, TokenCut cut) {
  const uint8_t endLength = LineEndLength(line, length);
  uint32_t first = 0;
  const uint32_t textEnd = length - endLength;
  while (first < textEnd && IsSpaceOrTab(line[first])) ++first;
  if (textEnd - first > kMaxLineText) return false;
  lineText.bytes = line + first;
  lineText.count = static_cast<uint8_t>(length - first);
  lineText.endLength = endLength;
  CutTokens(lineText.Text(), tokens, cut);
  return true;
}
