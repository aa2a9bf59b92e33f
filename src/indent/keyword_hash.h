// KeywordHash: the 16-bit hash by which tokens are matched against keywords.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorkdemo {

// One step of the fold below.
constexpr uint16_t FoldIntoHash(uint16_t h, uint8_t c) { return static_cast<uint16_t>(((h ^ c) << 1) + c); }

// A token of one character hashes to its code; longer ones fold every
// character in with an XOR, a shift and an add, all in 16 bits.
constexpr uint16_t KeywordHash(std::string_view token) {
  if (token.size() == 1) return static_cast<unsigned char>(token[0]);
  uint16_t h = 0;
  for (char ch : token) h = FoldIntoHash(h, static_cast<uint8_t>(ch));
  return h;
}

// Whether the token is the word of this hash; an empty token is no word.
constexpr bool IsWordOfHash(std::string_view token, uint16_t hash) {
  return !token.empty() && KeywordHash(token) == hash;
}

inline constexpr uint16_t kHashDo = KeywordHash("DO");
inline constexpr uint16_t kHashEnd = KeywordHash("END");
inline constexpr uint16_t kHashEndText = KeywordHash("ENDTEXT");

}  // namespace vorkdemo
