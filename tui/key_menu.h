// The keys of the editor: the front end's own (FoxPro's editor keys and the
// menu), and the keys the library binds by default, as the key menu (F10)
// lists them. Choosing a key in the menu presses it, so every command is
// reachable from a terminal that cannot send its key.
#pragma once

#include <span>
#include <string>

#include "kit/hot_keys.h"
#include "kit/kit_types.h"

namespace tui {

enum class EditorAction {
  None,
  KeyMenu,
  Help,
  Quit,
  Save,
  CommandWindow,
  NextWindow,
  CloseWindow,
  Undo,
  Redo,
  Copy,
  Cut,
  Paste,
  SelectAll,
  Overwrite,  // insert or overwrite
  Find,
  FindAgain,
  Replace,
  GoToLine,
  OpenFile,
  SaveAs,
  NextFinding,  // the next structure the library finds unclosed, or a stray closer
  EditorKey,  // a key the stand-in's editor applies itself (listed for the menu)
};

inline constexpr int kNoHotKeyRow = -1;

struct MenuKey {
  const char *label;  // the key's name in the key-label table ("CTRL+Y")
  const char *what;
  EditorAction action;  // None: a key of the library
  // The VORKCALL command that reads and sets the library's key; 0: a fixed key.
  int binding = 0;
  int hotKey = kNoHotKeyRow;  // the library's hot-key row (HotKeyRow)

  KeyCode Code() const;
};

// The keys the front end acts on itself when the library leaves them.
std::span<const MenuKey> EditorKeys();
// The library's default hot keys and scrap keys.
std::span<const MenuKey> LibraryKeys();
// The front end's action for a key, None when it has none.
EditorAction ActionOfKey(KeyCode code);
// Opens the key menu before the library sees the key: F10 and Ctrl+].
bool IsMenuKey(KeyCode code);
// What a prefix key of the library waits for, as the status line shows it
// while it waits: hotKey is the row of the key pressed, read counts the keys
// it has read since (from 0). Null for no prefix key.
const char *PrefixHint(int hotKey, int read);

// A key's name as the menu shows it ("CTRL+D").
std::string KeyName(KeyCode code);

// One line of the menu: label and description in columns.
std::string MenuLine(const MenuKey &key);
// The same for the key the command is bound to now.
std::string MenuLine(const MenuKey &key, KeyCode boundTo);

}  // namespace tui
