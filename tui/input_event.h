// InputEvent: one thing the terminal gave, decoded: a key as the library names
// keys (a KeyCode), a mouse press, drag or wheel turn at a screen cell, a
// pasted text, or a change of size.
#pragma once

#include <string>

#include "kit/kit_types.h"

namespace tui {

enum class InputKind {
  Nothing,      // no input within the wait, or bytes that name no key
  Key,          // key holds the KeyCode
  MousePress,   // row and column hold the screen cell (from 0)
  MouseDrag,    // the pointer moved to row, column (with the left button held)
  MouseRelease,
  WheelUp,      // the wheel turned at row, column
  WheelDown,
  CursesMouse,  // curses has a mouse event waiting: ask getmouse
  Resize,       // the terminal changed size
  Paste,        // text holds a bracketed paste, as text bytes with CR LF line ends
  Unstorable,   // a character typed or pasted that the text cannot hold: character
};

struct InputEvent {
  InputKind kind = InputKind::Nothing;
  KeyCode key = 0;
  int row = 0;
  int column = 0;
  std::string text;
  char32_t character = 0;

  static InputEvent OfKey(KeyCode code) { return {InputKind::Key, code, 0, 0, {}, 0}; }
  static InputEvent Of(InputKind kind) { return {kind, 0, 0, 0, {}, 0}; }
  static InputEvent MouseAt(int row, int column, InputKind kind = InputKind::MousePress) {
    return {kind, 0, row, column, {}, 0};
  }
  friend bool operator==(const InputEvent &, const InputEvent &) = default;
};

}  // namespace tui
