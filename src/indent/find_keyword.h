// FindKeyword: which keyword a token stands for, found by its hash.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kNoKeyword = -1;

// Gives the KeywordTable index, or kNoKeyword. A token that begins with a
// keyword and has its hash counts as that keyword.
int FindKeyword(std::string_view token, uint16_t hash);
