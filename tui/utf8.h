// UTF-8, as terminals send text: reading one character at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace tui {

// The character starting at *at, moving *at past it. A byte that starts no
// well-formed sequence is taken as the Latin-1 character of its value, as a
// terminal that sends single bytes means it.
char32_t NextCharacter(std::string_view text, size_t *at);

}  // namespace tui
