#include "indent/line_tokenizer.h"

#include <array>

#include "editor/text_bytes.h"
#include "indent/delimiters.h"
#include "indent/keyword_hash.h"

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

// Cuts the token that starts at `from` into the list at `at`; gives where it
// ends. The first token is hashed as it is cut (the engine looks it up).
template <bool kHashed>
size_t CutToken(std::string_view text, size_t from, TokenList &tokens, uint16_t at) {
  uint8_t *out = tokens.bytes + at + 1;
  uint16_t hash = 0;
  size_t i = from;
  for (; KindAt(text, i) == kPartOfToken; ++i) {
    const auto c = static_cast<uint8_t>(UpperCaseByte(text[i]));
    out[i - from] = c;
    if constexpr (kHashed) hash = FoldIntoHash(hash, c);
  }
  const auto length = static_cast<uint8_t>(i - from);
  tokens.bytes[at] = length;
  ++tokens.count;
  if constexpr (kHashed) tokens.firstHash = length == 1 ? out[0] : hash;
  return i;
}

}  // namespace

void CutLeadingTokens(std::string_view text, TokenList &tokens, int wanted) {
  tokens.count = 0;
  size_t i = CutToken<true>(text, 0, tokens, 0);
  uint16_t at = static_cast<uint16_t>(1 + tokens.bytes[0]);
  tokens.complete = false;
  for (;;) {
    if (KindAt(text, i) == kEndOfScan) break;
    if (tokens.count == wanted) return;
    while (KindAt(text, i) == kDelimiter) ++i;
    // Delimiters before the end add no empty token.
    if (KindAt(text, i) == kEndOfScan) break;
    const size_t start = i;
    i = CutToken<false>(text, start, tokens, at);
    at = static_cast<uint16_t>(at + 1 + (i - start));
  }
  tokens.complete = true;
}

void CutTokensThrough(const LineText &lineText, TokenList &tokens, int count) {
  if (!tokens.complete && tokens.count < count) CutLeadingTokens(lineText.Text(), tokens, count);
}

void CutAllTokens(const LineText &lineText, TokenList &tokens) { CutTokensThrough(lineText, tokens, kTokenListSize); }
