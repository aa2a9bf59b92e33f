// UTF-8 read one character at a time, with one rule for bad input for every
// front end: a byte that starts no well-formed sequence (a stray continuation,
// an overlong form, a surrogate, past U+10FFFF, cut short) is taken alone,
// and the caller says what it stands for (the terminal: the Latin-1 character
// of its value; the language server: U+FFFD; JSON output: an escape).
#pragma once

#include <cstddef>
#include <string_view>

namespace sim {

struct Utf8Sequence {
  char32_t character = 0;
  size_t length = 0;  // 0: no well-formed sequence starts here
};

// The sequence starting at text[at] (at < text.size()).
Utf8Sequence DecodeUtf8(std::string_view text, size_t at);

}  // namespace sim
