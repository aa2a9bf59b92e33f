// The help window (F1): every key by group with what it does, generated from
// the key tables the editor and the key menu use (the library's keys as they
// are bound now), the keys the prefix commands read, each scrap key, and the
// statements of the command window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "key_menu.h"
#include "ui.h"

namespace tui {

// The key a command is bound to now.
using BoundKeyOf = std::function<KeyCode(const MenuKey &)>;

std::vector<std::string> HelpLines(const BoundKeyOf &boundKey);

// Shows the lines in a scrolling window until Esc (or Enter) closes it.
void ShowHelp(Ui &ui, std::vector<std::string> lines);

}  // namespace tui
