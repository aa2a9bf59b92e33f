// Find and find again: the dialog (skipped when finding again with a pattern
// in hand), then the next match after the selection, selected and in view.
#pragma once

#include "code_page.h"
#include "editor_context.h"
#include "find_dialogs.h"

namespace tui {

// last is the request kept between finds; letter case folds in page.
void FindInWindow(EditorContext &c, sim::EditorWindow &w, FindRequest &last, const CodePage *page, bool again);

}  // namespace tui
