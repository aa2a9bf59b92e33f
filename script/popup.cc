/*
 * Answers a popup run from the Host's queue of choices and writes the items and the outcome to the
 * transcript.
 */
#include "script/popup.h"

#include <string>

#include "script/escape.h"

namespace script {

sim::Host::PopupChooser MakeScriptPopupChooser(sim::Host &host, std::ostream *transcript) {
  return [&host, transcript](const sim::Popup &popup, ItemId) -> std::optional<size_t> {
    // Taken before the transcript is looked at, so the queue moves on even when transcript is
    // null.
    std::optional<size_t> choice = host.TakeQueuedChoice();
    // With two items, choice 1 is known; choice 2 is reported as no item.
    bool known = choice && *choice < popup.items.size();
    if (transcript) {
      std::ostream &out = *transcript;
      out << "POPUP\n";
      for (size_t i = 0; i < popup.items.size(); ++i)
        out << "  " << i << ' ' << EscapeInline(popup.items[i].prompt) << '\n';
      if (known) out << "CHOOSE " << *choice << '\n';
      else if (choice) out << "CHOOSE NONE (no item " << *choice << ")\n";
      else out << "CHOOSE NONE\n";
    }
    return known ? choice : std::nullopt;
  };
}

}  // namespace script
