// Where the windows go when the terminal changes size: a window that filled
// the screen (below the menu row) keeps filling it; any other keeps its size
// and place as far as the new screen allows, shrunk and moved to stay inside.
#pragma once

#include "sim/editor_window.h"

namespace tui {

struct ScreenSize {
  int columns;
  int rows;  // the library's rows: the terminal less its status line
};

sim::WindowGeometry Refit(const sim::WindowGeometry &g, ScreenSize before, ScreenSize after);

}  // namespace tui
