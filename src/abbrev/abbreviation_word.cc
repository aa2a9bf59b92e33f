#include "abbrev/abbreviation_word.h"

#include <algorithm>

#include "abbrev/abbreviation_lookup.h"
#include "editor/editor_access.h"
#include "editor/text_bytes.h"

namespace vorkdemo {

namespace {

constexpr uint8_t kFirstWordCode = 0x41;

}  // namespace

// The cast makes bytes from 0x80 up count as word characters even where char is signed.
bool IsWordChar(char c) { return static_cast<uint8_t>(c) >= kFirstWordCode; }

LookupKey MakeLookupKey(std::string_view word) {
  LookupKey key;
  // The key has room for four word characters, so "while" gives "~WHIL ".
  word = word.substr(0, kMaxWordLength);
  key.bytes[0] = kEntryMark;
  for (size_t i = 0; i < word.size(); ++i) {
    key.bytes[i + 1] = UpperCaseByte(word[i]);
  }
  key.bytes[word.size() + 1] = kSpace;
  key.length = static_cast<uint8_t>(word.size() + 2);
  return key;
}

TakenWord TakeWord(TextPos cursor) {
  TakenWord word;
  // Near the start of the text the smaller limit keeps the position read below from passing zero.
  uint32_t limit = std::min(cursor, kWordScanLimit);
  char reversed[kWordScanLimit];
  uint32_t count = 0;
  while (count < limit) {
    const char c = CharAt(cursor - 1 - count);
    if (!IsWordChar(c)) break;
    reversed[count++] = c;
  }
  std::reverse_copy(reversed, reversed + count, word.text.begin());
  word.length = static_cast<uint8_t>(count);
  return word;
}

}  // namespace vorkdemo
