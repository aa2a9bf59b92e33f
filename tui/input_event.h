// InputEvent: one thing the terminal gave, decoded: a key as the library names
// keys (a KeyCode), a mouse press at a screen cell, or a change of size.
#pragma once

#include "kit/kit_types.h"

namespace tui {

enum class InputKind {
  Nothing,      // no input within the wait, or bytes that name no key
  Key,          // key holds the KeyCode
  MousePress,   // row and column hold the screen cell (from 0)
  CursesMouse,  // curses has a mouse event waiting: ask getmouse
  Resize,       // the terminal changed size
};

struct InputEvent {
  InputKind kind = InputKind::Nothing;
  KeyCode key = 0;
  int row = 0;
  int column = 0;

  static InputEvent OfKey(KeyCode code) { return {InputKind::Key, code, 0, 0}; }
  friend bool operator==(const InputEvent &, const InputEvent &) = default;
};

}  // namespace tui
