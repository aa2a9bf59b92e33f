// KeywordTable: the control-statement keywords the engine knows, each with its
// hash and the rule that handles a line it starts.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/text_bytes.h"

namespace vorkdemo {

struct IndentPass;
using IndentRule = void (*)(IndentPass &pass);

struct KeywordEntry {
  std::string_view text;
  uint16_t hash;
  IndentRule rule;
};

inline constexpr int kKeywordCount = 25;
inline constexpr int kNoKeyword = -1;
inline constexpr int kKeywordEndText = 17;  // the one row the engine names: it ends text mode

// Every token's hash is looked up: an open-addressed table of the rows by
// hash spares a pass over all of them.
inline constexpr int kHashSlots = 64;
constexpr int HashSlotOf(uint16_t hash) { return (hash ^ (hash >> 6)) & (kHashSlots - 1); }

struct KeywordSlots {
  int8_t row[kHashSlots];  // kNoKeyword where empty
};
// For each byte, the letters (bit 0 for A) that follow it at the start of a
// keyword, in either case: many lines' first token is seen to be no keyword
// from its first two characters, before it is cut.
struct KeywordStarts {
  uint32_t secondLetters[256];
};
// Defined in keyword_table.cc; declared here so that a lookup, made for every
// line, costs no call.
extern const KeywordEntry kKeywordTable[kKeywordCount];
extern const KeywordSlots kKeywordSlots;
extern const KeywordStarts kKeywordStarts;

inline constexpr int kLetterCount = 26;

// Whether a token beginning with these two characters may be a keyword.
inline bool MayBeginKeyword(char first, char second) {
  const uint32_t letter = static_cast<uint32_t>(WithoutCaseBit(static_cast<uint8_t>(second))) - 'A';
  return letter < kLetterCount && (kKeywordStarts.secondLetters[static_cast<unsigned char>(first)] >> letter & 1) != 0;
}

inline const KeywordEntry &KeywordAt(int index) { return kKeywordTable[index]; }

// The row whose hash this is, or kNoKeyword (find_keyword.h).
inline int KeywordWithHash(uint16_t hash) {
  for (int slot = HashSlotOf(hash);; slot = (slot + 1) & (kHashSlots - 1)) {
    const int row = kKeywordSlots.row[slot];
    if (row == kNoKeyword || kKeywordTable[row].hash == hash) return row;
  }
}

}  // namespace vorkdemo
