// The characters of keys the library tells apart by their character code.
#pragma once

#include <cstdint>

namespace vorkdemo {

inline constexpr uint16_t kSpaceCharacter = 0x20;
inline constexpr uint16_t kEscapeCharacter = 0x1B;

}  // namespace vorkdemo
