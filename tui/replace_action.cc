/*
 * Replaces matches in a window, through one call to sim::ReplaceAll or one at a time in
 * ReplaceAsked. ReplaceInWindow takes the request from the dialog, keeps it in last and puts the
 * outcome in c.message. ReplaceAsked searches once, before any change, and then corrects the
 * positions by arithmetic, so inserted text is not itself searched.
 */
#include "replace_action.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "undo_step.h"

namespace tui {

std::optional<size_t> ReplaceAsked(sim::EditorWindow &w, std::string_view pattern, std::string_view replacement,
                                   const sim::SearchOptions &options, const std::function<ReplaceAnswer()> &ask) {
  const std::vector<TextPos> matches = sim::FindAll(w.text(), pattern, options);
  if (matches.empty()) return std::nullopt;
  // Matches at 2, 10 and 20 with the cursor at 10 are visited as 10, 20, 2.
  const auto firstAfter = std::lower_bound(matches.begin(), matches.end(), w.cursor());
  std::vector<TextPos> order(firstAfter, matches.end());
  order.insert(order.end(), matches.begin(), firstAfter);
  const int64_t growth = static_cast<int64_t>(replacement.size()) - static_cast<int64_t>(pattern.size());
  int64_t shift = 0;  // what replacements before the match moved it by
  size_t replaced = 0;
  bool all = false;
  AsOneStep(w, [&] {
    for (size_t i = 0; i < order.size(); ++i) {
      // If 3 bytes become 5 at 10, shift is 2 and the match found at 20 is now at 22. The match at
      // 2 lies before both, so it starts again from 0.
      if (i > 0 && order[i] < order[i - 1]) shift = 0;  // round past the end: nothing moved these
      const TextPos at = static_cast<TextPos>(static_cast<int64_t>(order[i]) + shift);
      w.Select(at, at + static_cast<TextPos>(pattern.size()));
      if (!w.PosVisible(at)) w.ScrollTo(at);
      const ReplaceAnswer answer = all ? ReplaceAnswer::Yes : ask();
      // Leaves only the loop: what was replaced so far stays and is counted.
      if (answer == ReplaceAnswer::Stop) break;
      if (answer == ReplaceAnswer::No) continue;
      all = all || answer == ReplaceAnswer::All;
      w.ReplaceSelection(replacement);
      shift += growth;
      ++replaced;
    }
  });
  w.KeepCursorVisible();
  return replaced;
}

void ReplaceInWindow(EditorContext &c, sim::EditorWindow &w, FindRequest &last, const CodePage *page) {
  const std::optional<FindRequest> request = AskReplace(c.ui, last);
  if (!request) return;
  last = *request;
  // Set after the copy, which would overwrite it; both searches below therefore use last.options.
  last.options.codePage = page;
  const std::string notFound = "not found: " + request->pattern;
  if (request->all) {
    const size_t count = sim::ReplaceAll(w, request->pattern, request->replacement, last.options);
    w.KeepCursorVisible();
    c.message = count == 0 ? notFound : std::to_string(count) + " replaced";
    return;
  }
  const std::optional<size_t> replaced =
      ReplaceAsked(w, request->pattern, request->replacement, last.options, [&c] {
        c.ui.Show({});
        return AskReplaceThis(c.ui);
      });
  // No value means no match; a match refused each time gives "0 replaced".
  c.message = replaced ? std::to_string(*replaced) + " replaced" : notFound;
}

}  // namespace tui
