/*
 * Holds the key tables behind the menu and the lookups over them. Labels are the stored form of a
 * key: Code() turns one into a KeyCode at each call, and ActionOfKey compares those codes with a
 * pressed key to find the front end's action. In the other direction KeyName turns a code back
 * into a label, which MenuLine needs when a library command has been bound to another key. The
 * tables are constant and shared by all callers, so rebinding never changes a row; the current key
 * is passed in instead.
 */
#include "key_menu.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "key_compose.h"
#include "sim/key_labels.h"

namespace tui {
namespace {

// Where the description starts, counted from 0. The longest label in the tables, CTRL+RIGHTARROW,
// has 15 characters and so leaves two spaces.
constexpr size_t kLabelColumn = 17;

// One row per key; to add an editor key, add a row and handle its action.
constexpr MenuKey kEditorKeys[] = {
    {"F1", "help: every key and statement", EditorAction::Help},
    {"F10", "this menu", EditorAction::KeyMenu},
    {"CTRL+]", "this menu", EditorAction::KeyMenu},
    {"CTRL+F1", "next window", EditorAction::NextWindow},
    {"CTRL+F2", "command window", EditorAction::CommandWindow},
    {"CTRL+E", "save", EditorAction::Save},
    {"CTRL+W", "close window", EditorAction::CloseWindow},
    {"CTRL+Q", "quit", EditorAction::Quit},
    {"CTRL+Z", "undo", EditorAction::Undo},
    {"CTRL+R", "redo", EditorAction::Redo},
    {"CTRL+C", "copy", EditorAction::Copy},
    {"CTRL+X", "cut", EditorAction::Cut},
    {"CTRL+V", "paste", EditorAction::Paste},
    {"CTRL+A", "select all", EditorAction::SelectAll},
    {"CTRL+F", "find", EditorAction::Find},
    {"CTRL+G", "find again", EditorAction::FindAgain},
    {"CTRL+P", "replace", EditorAction::Replace},
    {"CTRL+J", "go to line", EditorAction::GoToLine},
    {"CTRL+O", "open a file", EditorAction::OpenFile},
    {"F12", "save as", EditorAction::SaveAs},
    {"F8", "next structure finding", EditorAction::NextFinding},
    {"INS", "insert / overwrite", EditorAction::Overwrite},
    {"CTRL+HOME", "start of text", EditorAction::EditorKey},
    {"CTRL+PGUP", "start of text", EditorAction::EditorKey},
    {"CTRL+END", "end of text", EditorAction::EditorKey},
    {"CTRL+PGDN", "end of text", EditorAction::EditorKey},
    {"CTRL+LEFTARROW", "word left", EditorAction::EditorKey},
    {"CTRL+RIGHTARROW", "word right", EditorAction::EditorKey},
};

// The library's default bindings, in its hot-key table's order, with the
// VORKCALL command that rebinds each; the scrap keys after them.
constexpr MenuKey kLibraryKeys[] = {
    {"CTRL+Y", "delete line", EditorAction::None, 6, kHotKeyDeleteLine},
    {"CTRL+N", "backup copy", EditorAction::None, 5, kHotKeyOpenBackupCopy},
    {"CTRL+L", "lower case", EditorAction::None, 4, kHotKeyLowerCaseBlock},
    {"CTRL+U", "upper case", EditorAction::None, 3, kHotKeyUpperCaseBlock},
    {"CTRL+H", "tile windows", EditorAction::None, 7, kHotKeyTileWindows},
    {"CTRL+F12", "next served window", EditorAction::None, 8, kHotKeyNextWindow},
    {"CTRL+F11", "previous served window", EditorAction::None, 9, kHotKeyPreviousWindow},
    {"CTRL+I", "re-indent", EditorAction::None, 10, kHotKeyReindentLines},
    {"CTRL+T", "expand abbreviation", EditorAction::None, 15, kHotKeyExpansionAtCursor},
    {"F2", "store scrap", EditorAction::None, 16, kHotKeyStoreScrap},
    {"CTRL+LEFTARROW", "shift lines left", EditorAction::None, 22, kHotKeyShiftLinesLeft},
    {"CTRL+RIGHTARROW", "shift lines right", EditorAction::None, 21, kHotKeyShiftLinesRight},
    {"CTRL+B", "bookmark", EditorAction::None, 29, kHotKeyBookmark},
    {"CTRL+K", "block command", EditorAction::None, 31, kHotKeyBlockCommand},
    {"CTRL+F3", "capture line", EditorAction::None, 36, kHotKeyCaptureLine},
    {"CTRL+S", "select structure", EditorAction::None, 38, kHotKeySelectStructure},
    {"SHIFT+F11", "procedure list", EditorAction::None, 40, kHotKeyProcedureList},
    {"SHIFT+F12", "peek procedure", EditorAction::None, 0, kHotKeyPeekProcedure},
    {"CTRL+W", "close window", EditorAction::None, 0, kHotKeyCloseWindow},
    {"ALT+1", "insert scrap 1", EditorAction::None},
    {"ALT+0", "insert scrap 10", EditorAction::None},
};

// Each hot key stands in its own row, so the menu cannot list one key under
// another's command.
constexpr bool HotKeysInPlace() {
  // Index i must hold hot key i, so that LibraryKeys()[row] is the entry for that row. Swapping
  // two rows stops the build.
  for (int i = 0; i < kHotKeyCount; ++i) {
    if (kLibraryKeys[i].hotKey != i) return false;
  }
  // The row after the last hot key must be a fixed key, here ALT+1. The table needs at least one
  // such row, because reading past its end is not a constant expression and would not compile.
  return kLibraryKeys[kHotKeyCount].hotKey == kNoHotKeyRow;
}
static_assert(HotKeysInPlace());

struct PrefixHintRow {
  HotKeyRow hotKey;
  int read;
  const char *hint;
};
// One row per key a prefix command reads, in turn.
constexpr PrefixHintRow kPrefixHints[] = {
    {kHotKeyStoreScrap, 0, "0-9 the selection becomes that scrap"},
    {kHotKeyBlockCommand, 0, "C comment  U uncomment  D duplicate"},
    {kHotKeyBookmark, 0, "D define  J jump, then 1-4"},
    {kHotKeyBookmark, 1, "1-4 the bookmark"},
};

}  // namespace

// Both numbers must match a row: kHotKeyBookmark with read 0 gives the D/J hint, with read 1 the
// 1-4 hint, and with read 2 null.
const char *PrefixHint(int hotKey, int read) {
  for (const PrefixHintRow &row : kPrefixHints) {
    if (row.hotKey == hotKey && row.read == read) return row.hint;
  }
  return nullptr;
}

// The label table names Ctrl with letters only; Ctrl+] is composed.
KeyCode MenuKey::Code() const {
  if (const std::optional<KeyCode> code = sim::KeyOfLabel(label)) return *code;
  constexpr std::string_view kCtrl = "CTRL+";
  const std::string_view name = label;
  // Exactly one character may follow the prefix: "CTRL+]" has 5 + 1 and passes, while a longer
  // name such as "CTRL+F1" does not.
  if (name.starts_with(kCtrl) && name.size() == kCtrl.size() + 1) {
    // The cast keeps a byte above 127 from turning negative where char is signed.
    return CharacterKey(static_cast<unsigned char>(name.back()), kModCtrl).value_or(0);
  }
  return 0;
}

// The spans view static tables, so they stay valid for the whole run.
std::span<const MenuKey> EditorKeys() { return kEditorKeys; }
std::span<const MenuKey> LibraryKeys() { return kLibraryKeys; }

// Searches the editor's rows only, and the first match wins. Ctrl+Left stands in both tables and
// gives EditorKey here, whatever the library binds it to.
EditorAction ActionOfKey(KeyCode code) {
  for (const MenuKey &k : kEditorKeys) {
    if (k.Code() == code) return k.action;
  }
  return EditorAction::None;
}

// Goes by the action, so a further row with KeyMenu opens the menu without a change here.
bool IsMenuKey(KeyCode code) { return ActionOfKey(code) == EditorAction::KeyMenu; }

std::string MenuLine(const MenuKey &key) {
  std::string line = key.label;
  // Pads and never cuts: "F1" grows to 17 characters, and a label of 17 or more still gets one
  // space before its description.
  line.resize(std::max(line.size() + 1, kLabelColumn), ' ');
  return line + key.what;
}

// "{CTRL+D}" becomes "CTRL+D"; a lone brace or "{}" is too short to lose anything and stays as it
// is.
std::string KeyName(KeyCode code) {
  std::string label = sim::LabelOfKey(code);
  // Written as in a KEYBOARD text: braces around a label, none around a character.
  if (label.size() > 2 && label.front() == '{' && label.back() == '}') label = label.substr(1, label.size() - 2);
  return label;
}

std::string MenuLine(const MenuKey &key, KeyCode boundTo) {
  if (boundTo == key.Code()) return MenuLine(key);
  const std::string label = KeyName(boundTo);
  // The temporary row points into label's buffer, so label must live until MenuLine has built its
  // own string. The hot-key row is left out because MenuLine reads only the label and the
  // description.
  const MenuKey bound{label.c_str(), key.what, key.action, key.binding};
  return MenuLine(bound);
}

}  // namespace tui
