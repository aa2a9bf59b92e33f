// Which bytes make up words for the editor's word movement and whole-word
// search: letters, digits, '_' and every byte from 0x80 (the code page's
// letters, whichever code page the text is in).
#pragma once

#include <cctype>

namespace sim {

inline constexpr unsigned char kFirstNonAsciiByte = 0x80;

inline bool IsWordByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return std::isalnum(b) || b == '_' || b >= kFirstNonAsciiByte;
}

}  // namespace sim
