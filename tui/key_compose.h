// Key composition: how a key the terminal names (a function or cursor key by its
// key-label name, or a character) held with modifiers becomes the KeyCode the
// PC's keyboard BIOS would have given, through the one key-label table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kit/kit_types.h"

namespace tui {

// The modifier bits of xterm's key reports: the parameter is 1 + these.
enum : unsigned { kTermShift = 1, kTermAlt = 2, kTermCtrl = 4, kTermMeta = 8 };

// The KeyCode modifier bits (kModShift, kModCtrl, kModAlt) of a report's
// modifier parameter ("5" is Ctrl); Meta counts as Alt.
KeyCode ModifiersOfParameter(unsigned parameter);

// A key without a character, named as the label table names it ("F11",
// "LEFTARROW"), with KeyCode modifier bits. The BIOS has its own codes for a
// key with Alt, Ctrl or Shift (in that order of precedence); further modifiers
// are added as bits.
std::optional<KeyCode> NamedKey(std::string_view name, KeyCode modifiers);

// Function key n (F1 is 1) with KeyCode modifier bits.
std::optional<KeyCode> FunctionKeyCode(unsigned n, KeyCode modifiers);

// A key with a character (a Unicode code point as terminals report it; 9 Tab,
// 13 Enter, 27 Esc, 127 Backspace) with KeyCode modifier bits. None for a
// character a FoxPro text cannot hold.
std::optional<KeyCode> CharacterKey(uint32_t character, KeyCode modifiers);

}  // namespace tui
