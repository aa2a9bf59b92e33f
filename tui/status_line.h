// The status line's text, fitted to the terminal's width: the window's name,
// the modified mark, line:column and the states always come first in that
// order; when they do not fit, the name is shortened from the left
// ("…/PRGS/AR/ARINVRES.PRG") before anything else is cut, then the states go
// whole from the last; the last VORKCALL result comes after them when it fits
// whole; a passing message that does not
// fit beside the rest (a failed save's reason) takes the whole line, so its
// end is not lost.
#pragma once

#include <string>
#include <string_view>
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

// Text bytes as the characters the code page shows them.
std::u32string ShownText(std::string_view bytes, const CodePage *page);

// A file name in at most room cells: its end after an ellipsis, from a folder
// boundary where one is in reach, since a name's end tells files apart.
std::u32string Shortened(const std::u32string &name, size_t room);

// The characters of the line, at most columns of them; bytes through the
// code page.
std::u32string FitStatusLine(const StatusParts &parts, int columns, const CodePage *page);

}  // namespace tui
