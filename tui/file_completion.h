// Completing a file name typed in the open and save-as dialogs: the names in
// its folder that begin with what is typed after the last '/' (letter case
// ignored, as on MS-DOS), and as much more as they all share.
#pragma once

#include <string>
#include <vector>

namespace tui {

struct Completion {
  std::string text;                  // the typed name, completed as far as it goes
  std::vector<std::string> choices;  // the names that fit, sorted; a folder ends in '/'
};

Completion CompleteFileName(const std::string &typed);

}  // namespace tui
