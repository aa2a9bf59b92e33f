// CodePage: which character each byte of a FoxPro text stands for. FoxPro 2.x
// for MS-DOS wrote its files in the PC's code page 437 (or 850 for western
// European data), FoxPro for Windows in 1252. The tables are made from iconv
// when the stand-in is built (tools/code-page-tables), so the Windows build has
// the same ones; the text itself stays bytes. The
// terminal editor and the language server each put their own policy on top.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace sim {

class CodePage {
 public:
  // The code pages known, in the order the README names them.
  static std::span<const int> Numbers();
  // Null for a number not among them.
  static const CodePage *Find(int number);

  int number() const { return number_; }
  // The character a byte stands for; none for a byte the code page leaves
  // undefined (1252 has five).
  std::optional<char32_t> CharacterOf(uint8_t byte) const;
  // The byte of a character; none when the code page lacks it.
  std::optional<uint8_t> ByteOf(char32_t character) const;
  // The byte of the capital of the small letter a byte stands for (é -> É,
  // σ -> Σ), for comparing with letter case ignored; the byte itself for
  // anything else, and for a letter whose capital the code page lacks (ÿ in 437).
  uint8_t UpperOf(uint8_t byte) const { return upper_[byte]; }

 private:
  explicit CodePage(int number) : number_(number) {}
  // Fills the tables from the character of every byte (kUndefined for none).
  void Load(std::span<const char32_t, 256> characters);

  int number_;
  std::array<std::optional<char32_t>, 256> characters_{};
  std::vector<std::pair<char32_t, uint8_t>> bytes_;  // sorted by character
  std::array<uint8_t, 256> upper_{};
};

}  // namespace sim
