// Ui: what a modal part of the editor (a popup, a dialog, a key the library
// waits for) needs of it: to show the screen with boxes over it, the next
// input, and a note for the user. Resizes, the clock and a typed or pasted
// character the text cannot hold (a note) are taken care of inside NextInput.
#pragma once

#include <string>
#include <vector>

#include "box.h"
#include "input_event.h"

namespace tui {

class Ui {
 public:
  virtual ~Ui() = default;
  virtual void Show(const std::vector<Box> &boxes) = 0;
  // Waits for a key or a mouse press.
  virtual InputEvent NextInput() = 0;
  // A note on the status line, shown from the next Show on.
  virtual void Tell(const std::string &note) = 0;
  // Rows of the screen windows and popups may use, and its columns.
  virtual int UsableRows() const = 0;
  virtual int Columns() const = 0;
};

}  // namespace tui
