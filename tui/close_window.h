// Close by the user: a modified program window asks first whether to save
// its changes, discard them or stay open.
#pragma once

#include "editor_context.h"

namespace tui {

// Whether the window may go: unmodified, or its changes saved or discarded
// as the user answered.
bool MayLeaveWindow(EditorContext &c, sim::EditorWindow &w);

// Closes the window once it may go; false when it stays.
bool CloseWindowAsked(EditorContext &c, sim::EditorWindow &w);

}  // namespace tui
