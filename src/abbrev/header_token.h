// The HeaderTokens of header templates: a field name in braces is recognised by
// a 16-bit hash of its letters, whatever their case, and replaced by a text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "editor/text_bytes.h"

namespace vorkdemo {

// Gives the current text of a token.
using TokenText = std::string_view (*)();

struct HeaderToken {
  const char *name;
  uint16_t hash;
  TokenText text;
};

constexpr uint16_t HeaderHash(const char *name, uint32_t length) {
  uint16_t h = 0;
  for (uint32_t i = 0; i < length; ++i) {
    const auto c = static_cast<uint8_t>(UpperCaseByte(name[i]));
    h = static_cast<uint16_t>(((h ^ c) << 1) + c);
  }
  return h;
}

// The nine tokens in the order they are compared.
std::span<const HeaderToken> HeaderTokens();
// The token whose hash equals that of the name, or null.
const HeaderToken *FindHeaderToken(const char *name, uint32_t length);

}  // namespace vorkdemo
