#include "indent/line_tokenizer.h"

#include <array>

#include "editor/text_bytes.h"
#include "indent/delimiters.h"
#include "indent/keyword_hash.h"

namespace vorkdemo {

namespace {

// What a character does to the token being cut, and what it is stored as.
constexpr uint8_t kPartOfToken = 0;
constexpr uint8_t kDelimiter = 1;
constexpr uint8_t kEndOfScan = 2;

struct CharClass {
  uint8_t kind;
  uint8_t stored;  // upper-cased
};

// A NUL parts words as a blank does. A line feed never stands in a line's
// text: only as the line end after it, where it ends the scan as the CR before
// it does.
constexpr std::array<CharClass, 256> MakeCharClasses() {
  std::array<CharClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    classes[c] = {IsDelimiter(ch) ? kDelimiter : kPartOfToken, static_cast<uint8_t>(UpperCaseByte(ch))};
  }
  classes[static_cast<unsigned char>(kNul)].kind = kDelimiter;
  classes[static_cast<unsigned char>(kCarriageReturn)].kind = kEndOfScan;
  classes[static_cast<unsigned char>(kLineFeed)].kind = kEndOfScan;
  return classes;
}

constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

// The scan of a line's text. Where a line end follows the text, the end of
// the text needs no test of its own: the line end stops the scan.
template <bool kLineEndFollows>
class TextScan {
 public:
  explicit TextScan(std::string_view text) : text_(text) {}

  CharClass At(size_t i) const {
    if constexpr (!kLineEndFollows) {
      if (i == text_.size()) return {kEndOfScan, 0};
    }
    return kCharClasses[static_cast<unsigned char>(text_[i])];
  }

 private:
  std::string_view text_;
};

// Cuts the token that starts at `from` into the list at `at`; gives where it
// ends. The first token is hashed as it is cut (the engine looks it up).
template <bool kHashed, class Scan>
size_t CutToken(const Scan &scan, size_t from, TokenList &tokens, uint16_t at) {
  uint8_t *out = tokens.bytes + at + 1;
  uint16_t hash = 0;
  size_t i = from;
  for (CharClass c = scan.At(i); c.kind == kPartOfToken; c = scan.At(++i)) {
    out[i - from] = c.stored;
    if constexpr (kHashed) hash = FoldIntoHash(hash, c.stored);
  }
  const auto length = static_cast<uint8_t>(i - from);
  tokens.bytes[at] = length;
  ++tokens.count;
  if constexpr (kHashed) tokens.firstHash = length == 1 ? out[0] : hash;
  return i;
}

template <class Scan>
void CutTokens(const Scan &scan, TokenList &tokens, int wanted) {
  tokens.count = 0;
  size_t i = CutToken<true>(scan, 0, tokens, 0);
  uint16_t at = static_cast<uint16_t>(1 + tokens.bytes[0]);
  tokens.complete = false;
  for (;;) {
    if (scan.At(i).kind == kEndOfScan) break;
    if (tokens.count == wanted) return;
    while (scan.At(i).kind == kDelimiter) ++i;
    // Delimiters before the end add no empty token.
    if (scan.At(i).kind == kEndOfScan) break;
    const size_t start = i;
    i = CutToken<false>(scan, start, tokens, at);
    at = static_cast<uint16_t>(at + 1 + (i - start));
  }
  tokens.complete = true;
}

}  // namespace

void CutLeadingTokens(const LineText &lineText, TokenList &tokens, int wanted) {
  if (lineText.endLength > 0) {
    CutTokens(TextScan<true>(WordsOf(lineText)), tokens, wanted);
  } else {
    CutTokens(TextScan<false>(WordsOf(lineText)), tokens, wanted);
  }
}

void CutTokensThrough(const LineText &lineText, TokenList &tokens, int count) {
  if (!tokens.complete && tokens.count < count) CutLeadingTokens(lineText, tokens, count);
}

void CutAllTokens(const LineText &lineText, TokenList &tokens) { CutTokensThrough(lineText, tokens, kTokenListSize); }

}  // namespace vorkdemo
