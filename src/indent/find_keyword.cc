/*
 * Finds the row by hash, then confirms it by comparing the text.
 */
#include "indent/find_keyword.h"

#include "indent/keyword_table.h"

int FindKeyword(std::string_view token, uint16_t hash) {
  const int row = KeywordWithHash(hash);
  return row != kNoKeyword && token.starts_with(KeywordAt(row).text) ? row : kNoKeyword;
}
