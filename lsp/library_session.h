// LibrarySession: the library as the server hosts it: a deliverable loaded
// into the stand-in and switched on by the re-indentation driver, with the
// server's settings given to it through VORKCALL. The documents are windows of
// its Host. Changing a setting the driver takes at its start means a new
// session (the server opens its documents again in it).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "sim/host.h"
#include "sim/reindent_driver.h"

namespace lsp {

class LibrarySession {
 public:
  // Loads and switches on the library with the settings; false with the reason.
  bool Start(const Settings &settings, std::string &error);
  sim::Host &host() { return driver_->host(); }
  // The whole text re-indented by Ctrl+I, line ends kept.
  std::string Reindent(const std::string &windowName, std::string_view text);
  // Faults the host saw since the last call (misuse by the library); the
  // host's log starts afresh.
  std::vector<std::string> TakeFaults();

 private:
  std::unique_ptr<sim::ReindentDriver> driver_;
};

// Whether two settings need a new session to go from one to the other.
bool NeedsNewSession(const Settings &before, const Settings &after);

}  // namespace lsp
