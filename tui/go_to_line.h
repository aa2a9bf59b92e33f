// Go to line: asks for a line number and puts the cursor at that line's
// start (the last line for one past it), in view.
#pragma once

#include "sim/editor_window.h"
#include "ui.h"

namespace tui {

void GoToLine(Ui &ui, sim::EditorWindow &w);

}  // namespace tui
