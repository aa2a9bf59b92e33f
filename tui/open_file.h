// Open: asks for a file name, starting in the front program window's folder,
// and opens it as MODIFY COMMAND does.
#pragma once

#include "editor_context.h"

namespace tui {

void OpenFileAsked(EditorContext &c);

}  // namespace tui
