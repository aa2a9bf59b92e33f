// Save as: asks for the new name of a program window (from its own), and
// whether to replace another file of that name, then saves under it.
#pragma once

#include "editor_context.h"

namespace tui {

void SaveWindowAsAsked(EditorContext &c, sim::EditorWindow &w);

}  // namespace tui
