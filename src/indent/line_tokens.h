// LineText and TokenList: where the engine holds the line it reads and the
// tokens cut from it. Plain data, part of the engine's work area in the
// state area.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorkdemo {

// Text of at most 253 characters plus its line end (CR LF, LF, or none for a
// last line that has none).
inline constexpr int kLineTextCapacity = 255;
inline constexpr int kMaxLineText = 253;
inline constexpr int kTokenListSize = 256;

// The current line where it lies (the engine's input area is the working
// copy), from its first character that is not a blank through its line end.
struct LineText {
  const char *bytes = nullptr;
  uint8_t count = 0;      // bytes: text and line end
  uint8_t endLength = 0;  // bytes of the line end at the back

  std::string_view Text() const { return {bytes, static_cast<size_t>(count - endLength)}; }
  std::string_view End() const { return {bytes + count - endLength, endLength}; }
  bool Blank() const { return count == endLength; }
};

// Tokens in line order, each an 8-bit length and its characters. Tokens are
// parted by at least one delimiter, so the tokens of 253 characters of text
// take at most 254 bytes.
struct TokenList {
  uint8_t count = 0;
  bool complete = true;     // false: only the first token, or none, is cut
  uint16_t firstHash = 0;   // KeywordHash of the first token, found as it is cut
  uint8_t bytes[kTokenListSize] = {};
};

}  // namespace vorkdemo
