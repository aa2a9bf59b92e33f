// FindKeyword: which keyword a token stands for, found by its hash.
#pragma once

#include <cstdint>
#include <string_view>

#include "indent/keyword_table.h"

namespace vorkdemo {

// Gives the KeywordTable index, or kNoKeyword. A token that begins with a
// keyword and has its hash counts as that keyword.
inline int FindKeyword(std::string_view token, uint16_t hash) {
  const int row = KeywordWithHash(hash);
  return row != kNoKeyword && token.starts_with(KeywordAt(row).text) ? row : kNoKeyword;
}

}  // namespace vorkdemo
