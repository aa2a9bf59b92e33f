// LineField: one line of text being typed in a dialog: printable keys insert
// at the cursor, Backspace and Del delete, Left/Right/Home/End move, and a
// paste gives its first line. It holds at most its limit of bytes.
#pragma once

#include <cstddef>
#include <string>

#include "input_event.h"

namespace tui {

class LineField {
 public:
  explicit LineField(size_t limit, std::string text = {});

  // True when the event was the field's to take.
  bool Take(const InputEvent &e);
  const std::string &text() const { return text_; }
  size_t cursor() const { return cursor_; }
  // What a field width cells wide shows: the part in view and the cursor's
  // cell in it.
  std::string Shown(size_t width, size_t *cursorCell) const;

 private:
  void Insert(std::string_view bytes);

  size_t limit_;
  std::string text_;
  size_t cursor_;
};

}  // namespace tui
