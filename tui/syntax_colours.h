// SyntaxColours: the attributes program text is drawn in, by what each token
// is (sim/token_roles.h): keywords, commands, definitions, calls, comments,
// strings, numbers and logical constants each in a colour of the eight every
// colour terminal has, on the terminal's own background, so the selection
// (reversed), the frames and the status line read as before. Without colours
// (a monochrome terminal, --no-color, NO_COLOR) every token is plain text.
#pragma once

#include <curses.h>

#include "sim/token_roles.h"

namespace tui {

class SyntaxColours {
 public:
  // Takes the terminal's colours when wanted and it has them; call after
  // curses has started.
  void Start(bool wanted);
  bool on() const { return on_; }
  attr_t Of(sim::TokenRole role) const;

 private:
  bool on_ = false;
};

}  // namespace tui
