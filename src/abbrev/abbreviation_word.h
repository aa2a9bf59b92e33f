// Taking the word before the cursor and forming its lookup key.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kit/kit_types.h"

namespace vorkdemo {

inline constexpr uint32_t kMinWordLength = 3;
inline constexpr uint32_t kMaxWordLength = 4;
inline constexpr uint32_t kWordScanLimit = 20;  // characters read before the cursor at most

// Codes from 0x41 up belong to a word; digits, blanks and punctuation end it.
bool IsWordChar(char c);

struct LookupKey {
  std::array<char, kMaxWordLength + 2> bytes{};  // "~", the word, a space
  uint8_t length = 0;
  std::string_view View() const { return {bytes.data(), length}; }
  std::string_view Word() const { return {bytes.data() + 1, length - 2u}; }
};

// The key of a 3- or 4-character word, its letters upper-cased.
LookupKey MakeLookupKey(std::string_view word);

struct TakenWord {
  uint8_t length = 0;  // characters read before the first that ends a word
  std::array<char, kWordScanLimit> text{};
  std::string_view View() const { return {text.data(), length}; }
};

// Reads the characters before the cursor one at a time, nearest first, and
// gives them in text order.
TakenWord TakeWord(TextPos cursor);

}  // namespace vorkdemo
