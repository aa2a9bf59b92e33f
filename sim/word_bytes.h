// Which bytes make up words for the editor's word movement and whole-word
// search: letters, digits, '_' and every byte from 0x80 (the code page's
// letters, whichever code page the text is in).
#pragma once

#include <array>

namespace sim {

inline constexpr unsigned char kFirstNonAsciiByte = 0x80;

namespace word_bytes_detail {
constexpr std::array<bool, 256> MakeWordBytes() {
  std::array<bool, 256> word{};
  for (int b = 0; b < 256; ++b) {
    word[b] = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b >= kFirstNonAsciiByte;
  }
  return word;
}
inline constexpr std::array<bool, 256> kWordBytes = MakeWordBytes();
}  // namespace word_bytes_detail

// A table: the lexer and the searches ask for every byte of a text.
constexpr bool IsWordByte(char c) { return word_bytes_detail::kWordBytes[static_cast<unsigned char>(c)]; }

}  // namespace sim
