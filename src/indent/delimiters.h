// The characters that separate the tokens of a program line.
#pragma once

#include <array>

namespace vorkdemo {

namespace delimiters_detail {

// Parentheses, quotes, '.', '!', '<', '>', '$', '&' and digits belong to the token they touch.
inline constexpr char kDelimiters[] = {' ', '|', '\t', '/', '+', '=', '-', '*', '^', ',', ';'};

constexpr std::array<bool, 256> MakeDelimiterMap() {
  std::array<bool, 256> map{};
  for (char c : kDelimiters) map[static_cast<unsigned char>(c)] = true;
  return map;
}

inline constexpr std::array<bool, 256> kDelimiterMap = MakeDelimiterMap();

}  // namespace delimiters_detail

// Inline: the tokenizer asks for every character of a line.
constexpr bool IsDelimiter(char c) { return delimiters_detail::kDelimiterMap[static_cast<unsigned char>(c)]; }

}  // namespace vorkdemo
