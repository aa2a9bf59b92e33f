// What FoxPro's editor does with a key the library left to it: printable
// characters are typed at the cursor (replacing a selection), Enter inserts CR LF,
// TAB a TAB; Backspace, Del, the arrows, Home/End and PgUp/PgDn edit and move;
// Shift with a movement key extends the selection. Any other key does nothing.
#pragma once

#include "editor_window.h"
#include "kit/kit_types.h"

namespace sim {

// Gives true when the key did something to the window.
bool ApplyEditorKey(EditorWindow &window, KeyCode code);

}  // namespace sim
