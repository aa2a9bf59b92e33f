// KeywordTable: the control-statement keywords the engine knows, each with its
// hash and the rule that handles a line it starts.
#pragma once

#include <cstdint>
#include <string_view>

struct IndentPass;
using IndentRule = void (*)(IndentPass &pass);

struct KeywordEntry {
  std::string_view text;
  uint16_t hash;
  IndentRule rule;
};

inline constexpr int kKeywordCount = 25;

const KeywordEntry &KeywordAt(int index);
// The row whose hash this is, or kNoKeyword (find_keyword.h).
int KeywordWithHash(uint16_t hash);
