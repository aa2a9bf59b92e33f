// EditorContext: what the editor's actions work on: the host with its
// windows, the user through the Ui, and the status line.
#pragma once

#include <functional>
#include <string>

#include "sim/host.h"
#include "ui.h"

namespace tui {

struct EditorContext {
  sim::Host &host;
  Ui &ui;
  std::string &message;                           // on the status line until the next key
  std::function<void(const std::string &)> note;  // on the desktop and the status line
};

}  // namespace tui
