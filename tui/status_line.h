// The status line's text, fitted to the terminal's width: the window's name,
// the modified mark, line:column and the states always come first in that
// order; when they do not fit, the name is shortened from the left
// ("…/PRGS/AR/ARINVRES.PRG") before anything else is cut; the last VORKCALL
// result comes after them, cut at the edge; a passing message that does not
// fit beside the rest (a failed save's reason) takes the whole line, so its
// end is not lost.
#pragma once

#include <string>
#include <vector>

#include "code_page.h"

namespace tui {

struct StatusParts {
  std::string name;  // text bytes (a file name, "Command")
  bool modified = false;
  std::string position;             // "12:5"
  std::vector<std::string> states;  // "Ovr", "VORK on"
  std::vector<std::string> notes;   // "VORKCALL .T."
  std::string message;              // "saved A.PRG"
};

// The characters of the line, at most columns of them; bytes through the
// code page.
std::u32string FitStatusLine(const StatusParts &parts, int columns, const CodePage *page);

}  // namespace tui
