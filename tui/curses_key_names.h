// What a key that curses decoded means, by the name keyname() gives it:
// "KEY_LEFT", "KEY_F(23)" (xterm numbers Shift+F1 as F13, Ctrl+F1 as F25 ...),
// and terminfo's extended names for modified keys ("kLFT5" is Ctrl+Left).
#pragma once

#include <string_view>

#include "input_event.h"

namespace tui {

// Nothing for a name that stands for no key the library knows.
InputEvent EventOfCursesKeyName(std::string_view name);

}  // namespace tui
