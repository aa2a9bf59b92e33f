#include "key_menu.h"

#include <iterator>

namespace tui {
namespace {

constexpr KeyCode kCtrlRightBracket = kModCtrl | 0x1D;
constexpr size_t kLabelColumn = 12;

// One row per key; to add an editor key, add a row and handle its action.
constexpr MenuKey kEditorKeys[] = {
    {0x0144, "F10", "this menu", EditorAction::KeyMenu},
    {kCtrlRightBracket, "Ctrl+]", "this menu", EditorAction::KeyMenu},
    {0x215E, "Ctrl+F1", "next window", EditorAction::NextWindow},
    {0x215F, "Ctrl+F2", "command window", EditorAction::CommandWindow},
    {0x2005, "Ctrl+E", "save", EditorAction::Save},
    {0x2017, "Ctrl+W", "close window", EditorAction::CloseWindow},
    {0x2011, "Ctrl+Q", "quit", EditorAction::Quit},
    {0x201A, "Ctrl+Z", "undo", EditorAction::Undo},
    {0x2012, "Ctrl+R", "redo", EditorAction::Redo},
    {0x2003, "Ctrl+C", "copy", EditorAction::Copy},
    {0x2018, "Ctrl+X", "cut", EditorAction::Cut},
    {0x2016, "Ctrl+V", "paste", EditorAction::Paste},
    {0x2001, "Ctrl+A", "select all", EditorAction::SelectAll},
    {0x2177, "Ctrl+Home", "start of text", EditorAction::TextStart},
    {0x2184, "Ctrl+PgUp", "start of text", EditorAction::TextStart},
    {0x2175, "Ctrl+End", "end of text", EditorAction::TextEnd},
    {0x2176, "Ctrl+PgDn", "end of text", EditorAction::TextEnd},
};

// The library's default bindings, in its hot-key table's order.
constexpr MenuKey kLibraryKeys[] = {
    {0x2019, "Ctrl+Y", "delete line", EditorAction::None},
    {0x200E, "Ctrl+N", "backup copy", EditorAction::None},
    {0x200C, "Ctrl+L", "lower case", EditorAction::None},
    {0x2015, "Ctrl+U", "upper case", EditorAction::None},
    {0x2008, "Ctrl+H", "tile windows", EditorAction::None},
    {0x218A, "Ctrl+F12", "next served window", EditorAction::None},
    {0x2189, "Ctrl+F11", "previous served window", EditorAction::None},
    {0x2009, "Ctrl+I", "re-indent", EditorAction::None},
    {0x2014, "Ctrl+T", "expand abbreviation", EditorAction::None},
    {0x013C, "F2", "store scrap", EditorAction::None},
    {0x2173, "Ctrl+Left", "shift lines left", EditorAction::None},
    {0x2174, "Ctrl+Right", "shift lines right", EditorAction::None},
    {0x2002, "Ctrl+B", "bookmark", EditorAction::None},
    {0x200B, "Ctrl+K", "block command", EditorAction::None},
    {0x2160, "Ctrl+F3", "capture line", EditorAction::None},
    {0x2013, "Ctrl+S", "select structure", EditorAction::None},
    {0x1187, "Shift+F11", "procedure list", EditorAction::None},
    {0x1188, "Shift+F12", "peek procedure", EditorAction::None},
    {0x2017, "Ctrl+W", "close window", EditorAction::None},
    {0x4178, "Alt+1", "insert scrap 1", EditorAction::None},
    {0x4181, "Alt+0", "insert scrap 10", EditorAction::None},
};

}  // namespace

std::span<const MenuKey> EditorKeys() { return kEditorKeys; }
std::span<const MenuKey> LibraryKeys() { return kLibraryKeys; }

EditorAction ActionOfKey(KeyCode code) {
  for (const MenuKey &k : kEditorKeys) {
    if (k.code == code) return k.action;
  }
  return EditorAction::None;
}

bool IsMenuKey(KeyCode code) { return ActionOfKey(code) == EditorAction::KeyMenu; }

std::string MenuLine(const MenuKey &key) {
  std::string line = key.label;
  line.resize(kLabelColumn, ' ');
  return line + key.what;
}

}  // namespace tui
