// The text of a fixed-size field: up to its terminator, or the whole field
// when it comes full from the host without one.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vorkdemo {

template <size_t kSize>
std::string_view FieldText(const char (&field)[kSize]) {
  return {field, strnlen(field, kSize)};
}

}  // namespace vorkdemo
