// The popup chooser of scripts: a popup run takes the next CHOOSE queued with
// the Host and the transcript shows it:
//   POPUP
//     0 ALPHA
//     1 BETA
//   CHOOSE 1
// An index past the last item leaves the popup, as CHOOSE NONE does.
#pragma once

#include <ostream>

#include "sim/host.h"

namespace script {

sim::Host::PopupChooser MakeScriptPopupChooser(sim::Host &host, std::ostream *transcript);

}  // namespace script
