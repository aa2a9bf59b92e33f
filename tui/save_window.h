// Save of a program window. A failure reaches the status line through the
// host's notice observer; a success is said here.
#pragma once

#include "editor_context.h"

namespace tui {

// False when the window is no program window or the save failed.
bool SaveWindow(EditorContext &c, sim::EditorWindow &w);

}  // namespace tui
