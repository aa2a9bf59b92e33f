#include "find_action.h"

#include <optional>

namespace tui {

void FindInWindow(EditorContext &c, sim::EditorWindow &w, FindRequest &last, const CodePage *page, bool again) {
  if (!again || last.pattern.empty()) {
    const std::optional<FindRequest> request = AskFind(c.ui, last);
    if (!request) return;
    last = *request;
  }
  // The code page as it is now: the library loaded may have changed it.
  last.options.codePage = page;
  // From the end of the selection, so finding again moves past the match.
  const std::optional<TextPos> at = sim::FindMatch(w.text(), last.pattern, w.SelectionEnd(), last.options);
  if (!at) {
    c.message = "not found: " + last.pattern;
    return;
  }
  if (*at < w.SelectionEnd()) c.message = "passed the end: found from the start";
  w.Select(*at, *at + static_cast<TextPos>(last.pattern.size()));
  if (!w.PosVisible(*at)) w.ScrollTo(*at);
}

}  // namespace tui
