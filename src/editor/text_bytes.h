// The bytes of program text that commands look for, and the small tests on
// them: a line ends in CR LF, blanks are Space and TAB, and a lower-case
// letter differs from its capital by one bit.
#pragma once

#include <cstdint>

namespace vorkdemo {

inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr uint32_t kLineEndLength = 2;  // CR LF
inline constexpr char kSpace = ' ';
inline constexpr char kTab = '\t';
inline constexpr uint8_t kCaseBit = 0x20;  // set in a lower-case letter

// A byte of text as a number, for comparing with codes.
constexpr uint8_t ByteAt(const char *text, uint32_t pos) { return static_cast<uint8_t>(text[pos]); }

constexpr bool IsLineEndByte(char c) { return c == kCarriageReturn || c == kLineFeed; }
constexpr bool IsSpaceOrTab(char c) { return c == kSpace || c == kTab; }
// Space or any control code: what ends a name and counts as blank before a line's text.
constexpr bool IsBlankOrControl(char c) { return static_cast<uint8_t>(c) <= static_cast<uint8_t>(kSpace); }

// Letters compare equal whatever their case once this bit is cleared.
constexpr uint8_t WithoutCaseBit(uint8_t c) { return static_cast<uint8_t>(c & ~kCaseBit); }

constexpr char UpperCaseByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c & ~kCaseBit) : c; }
constexpr char LowerCaseByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | kCaseBit) : c; }

// Bytes of the line end at the back of a line: 2 for CR LF, 1 for LF, else 0.
constexpr uint8_t LineEndLength(const char *line, uint32_t length) {
  if (length == 0 || line[length - 1] != kLineFeed) return 0;
  return length >= 2 && line[length - 2] == kCarriageReturn ? 2 : 1;
}

}  // namespace vorkdemo
