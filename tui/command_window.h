// CommandWindow: FoxPro's command window in the editor. Opened at the bottom
// right and closed again by one key, it keeps its text while closed; Enter
// runs the statement on the cursor's line, copied to the end first when it
// comes from an earlier line, as FoxPro does.
#pragma once

#include <functional>
#include <string>

#include "sim/host.h"

namespace tui {

class CommandWindow {
 public:
  // Opens it, brings it to the front, or closes it when it is in front.
  void Toggle(sim::Host &host);
  void Close(sim::Host &host, sim::EditorWindow &w);

  // Enter in the window: run is given the statement, unless the line is blank.
  static void Execute(sim::EditorWindow &w, const std::function<void(const std::string &)> &run);

 private:
  std::string keptText_;
};

}  // namespace tui
