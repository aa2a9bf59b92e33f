// The one table of FoxPro key labels: {CTRL+Y}, {ALT+1}, {F2}, {SHIFT+F11},
// {CTRL+LEFTARROW}, {SPACEBAR} ... and the KeyCode of each. Scripts, the terminal
// editor and transcripts all name keys through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit_types.h"

namespace sim {

// The KeyCode of a label written without its braces ("CTRL+Y", "f2"; letter
// case does not matter). A label of one character names that character.
std::optional<KeyCode> KeyOfLabel(std::string_view label);

// How a key is written in a KEYBOARD text: the character itself for a printable
// character without modifiers, otherwise "{LABEL}" ("{CTRL+Y}"); a key the table
// does not name is written "{0xHHHH}".
std::string LabelOfKey(KeyCode code);

// Splits a KEYBOARD text into keys: each byte is one key, "{LABEL}" one key.
// A '{' with no '}' after it is the character '{'. On an unknown label gives
// false and a message naming it ("unknown key label '{CTRL+?}'").
bool ParseKeyText(std::string_view text, std::vector<KeyCode> *keys, std::string *error);

// Every label of the table with its KeyCode, in table order (for help texts).
struct KeyLabel {
  std::string name;  // without braces
  KeyCode code;
};
const std::vector<KeyLabel> &KeyLabels();

}  // namespace sim
