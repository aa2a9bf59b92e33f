#include "indent/delimiters.h"

#include <array>

namespace {

// Parentheses, quotes, '.', '!', '<', '>', '$', '&' and digits belong to the token they touch.
constexpr char kDelimiters[] = {' ', '|', '\t', '/', '+', '=', '-', '*', '^', ',', ';'};

constexpr std::array<bool, 256> MakeDelimiterMap() {
  std::array<bool, 256> map{};
  for (char c : kDelimiters) map[static_cast<unsigned char>(c)] = true;
  return map;
}

constexpr std::array<bool, 256> kDelimiterMap = MakeDelimiterMap();

}  // namespace

bool IsDelimiter(char c) { return kDelimiterMap[static_cast<unsigned char>(c)]; }
