// The 16-bit result every library command gives the host: non-zero when the
// command consumed the key, 0 when the host is to process it as well.
#pragma once

#include <cstdint>

namespace vorkdemo {

using CommandResult = uint16_t;
inline constexpr CommandResult kHandled = 0xFF;
inline constexpr CommandResult kNotHandled = 0;

}  // namespace vorkdemo
