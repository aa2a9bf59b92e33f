// First stage of the indentation engine: one line is seen without its leading
// blanks as LineText and cut into upper-cased tokens in TokenList.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/text_bytes.h"
#include "indent/keyword_table.h"
#include "indent/line_tokens.h"

namespace vorkdemo {

// How far TokenizeLine cuts: the rules look past a line's first token only for
// a few keywords (DO, WHILE), so the engine cuts the first alone, and only when
// it may be a keyword; the rules that read on cut the rest (CutAllTokens).
enum class TokenCut {
  FirstIfKeyword,  // the first token when its first two characters begin a keyword, else none (count 0)
  First,
  All,
};

struct Token {
  std::string_view text;
  uint16_t next = 0;  // offset of the following token in TokenList::bytes
};

// Inline: the engine asks for the first token of every line it cuts.
inline Token FirstToken(const TokenList &list) {
  const uint8_t length = list.bytes[0];
  return {{reinterpret_cast<const char *>(list.bytes + 1), length}, static_cast<uint16_t>(1 + length)};
}

inline Token NextToken(const TokenList &list, const Token &token) {
  const uint8_t length = list.bytes[token.next];
  return {{reinterpret_cast<const char *>(list.bytes + token.next + 1), length},
          static_cast<uint16_t>(token.next + 1 + length)};
}

// Where a line's words are looked for, a NUL counts as a blank; the text keeps
// its NULs, and its leading NULs stand after the indentation.
inline constexpr char kNul = '\0';

// The line's text from its first word on: past any NULs (and blanks after
// them) that lead it. Inline: asked for every line.
inline std::string_view WordsOf(const LineText &lineText) {
  std::string_view text = lineText.Text();
  if (text.empty() || text[0] != kNul) return text;
  size_t first = 0;
  while (first < text.size() && (text[first] == kNul || IsSpaceOrTab(text[first]))) ++first;
  return text.substr(first);
}

// Cuts up to `wanted` tokens (one or more) from the start of the line's text;
// the list is complete when the scan has reached the end of the text.
void CutLeadingTokens(const LineText &lineText, TokenList &tokens, int wanted);

// Takes one line with its line end (its length counts the line end). Gives
// false, filling nothing, when the text after the leading blanks is longer than
// kMaxLineText: such a line is not the engine's to change. The line must stay
// where it is while LineText is used. Inline: the engine takes every line here.
inline bool TokenizeLine(const char *line, uint32_t length, LineText &lineText, TokenList &tokens,
                         TokenCut cut = TokenCut::All) {
  // The line end holds no blank, so the skip needs not wait for it to be known.
  uint32_t first = 0;
  while (first < length && IsSpaceOrTab(line[first])) ++first;
  const uint8_t endLength = LineEndLength(line, length);
  if (length - endLength - first > kMaxLineText) return false;
  lineText.bytes = line + first;
  lineText.count = static_cast<uint8_t>(length - first);
  lineText.endLength = endLength;
  const std::string_view text = WordsOf(lineText);
  if (cut == TokenCut::FirstIfKeyword && !(text.size() >= 2 && MayBeginKeyword(text[0], text[1]))) {
    tokens.count = 0;
    tokens.complete = false;
    return true;
  }
  CutLeadingTokens(lineText, tokens, cut == TokenCut::All ? kTokenListSize : 1);
  return true;
}
// Cuts the line's tokens through the count-th (all when fewer) when they are not
// cut yet; the list then begins as TokenCut::All would have made it.
void CutTokensThrough(const LineText &lineText, TokenList &tokens, int count);
// The list is then what TokenCut::All would have made.
void CutAllTokens(const LineText &lineText, TokenList &tokens);

}  // namespace vorkdemo
