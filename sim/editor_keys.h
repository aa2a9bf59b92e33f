// What FoxPro's editor does with a key the library left to it: printable
// characters are typed at the cursor (replacing a selection, or in overwrite
// mode the character under the cursor), Enter inserts CR LF (and with
// keepIndent the blanks the line starts with), TAB a TAB (on a selection of
// lines, a TAB before each); Backspace, Del, the arrows, Home/End and PgUp/PgDn
// edit and move; Ctrl+Left/Right move a word, Ctrl+Home/End (and Ctrl+PgUp/PgDn)
// to the start and end of the text, the end before a DOS end-of-file mark that
// ends it (where typing at the very end goes too); Shift with a movement key
// extends the selection. Any other key does nothing.
#pragma once

#include "editor_window.h"
#include "kit/kit_types.h"

namespace sim {

// The byte DOS programs end a text file with.
inline constexpr char kEndOfFileMark = 0x1A;

// The editor's modes; a script's host keeps the defaults.
struct EditorKeyOptions {
  bool overwrite = false;
  bool keepIndent = false;
};

// Gives true when the key did something to the window.
bool ApplyEditorKey(EditorWindow &window, KeyCode code, const EditorKeyOptions &options = {});

// Whether a key types a character, for a front end that treats typing apart
// (undo runs): a blank (Space, TAB) apart from the others.
enum class EditorKeyKind { Typing, Blank, Other };
EditorKeyKind KindOfEditorKey(KeyCode code);

}  // namespace sim
