// Names FoxPro and DOS compare without regard to letter case: file names,
// function names.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace sim {

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace sim
