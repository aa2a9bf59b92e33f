// Quit: each modified program window, from the front to the back, asks
// whether to save its changes; a cancel (or a failed save) keeps the editor.
#pragma once

#include "editor_context.h"

namespace tui {

// True when the editor may end.
bool MayQuit(EditorContext &c);

}  // namespace tui
