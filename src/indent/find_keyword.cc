#include "indent/find_keyword.h"

#include "indent/keyword_table.h"

int FindKeyword(std::string_view token, uint16_t hash) {
  for (int i = 0; i < kKeywordCount; ++i) {
    const KeywordEntry &entry = KeywordAt(i);
    if (entry.hash != hash) continue;
    return token.starts_with(entry.text) ? i : kNoKeyword;
  }
  return kNoKeyword;
}
