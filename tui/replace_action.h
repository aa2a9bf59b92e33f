// Replace: the dialog, then every match at once, or each asked in turn from
// the cursor round to it again. The asking loop runs on a window and an
// answer function alone, so it needs no terminal.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "code_page.h"
#include "editor_context.h"
#include "find_dialogs.h"

namespace tui {

// last is the request kept between finds; letter case folds in page.
void ReplaceInWindow(EditorContext &c, sim::EditorWindow &w, FindRequest &last, const CodePage *page);

// Selects each match in view and replaces it as ask answers (All answers
// the rest too); one undo step. The count replaced; none when nothing matches.
std::optional<size_t> ReplaceAsked(sim::EditorWindow &w, std::string_view pattern, std::string_view replacement,
                                   const sim::SearchOptions &options, const std::function<ReplaceAnswer()> &ask);

}  // namespace tui
