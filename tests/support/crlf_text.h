// Texts for tests written with LF and stored, as windows hold them, with CR LF
// line ends.
#pragma once

#include <string>
#include <string_view>

namespace vork_test {

inline std::string CrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace vork_test
