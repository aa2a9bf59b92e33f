// LineField: one line of text being typed in a dialog: printable keys insert
// at the cursor, Backspace and Del delete, Left/Right/Home/End move, Ctrl+U
// clears it, and a paste inserts as much of its first line as fits, as text
// (no byte of it acts as a key). It holds at most its limit of bytes. A text
// offered (the last search, the file's own name) starts selected: what is
// typed or pasted replaces it, Backspace and Del clear it, a move ends the
// selection and keeps the text.
#pragma once

#include <cstddef>
#include <string>

#include "input_event.h"
#include "ui.h"

namespace tui {

class LineField {
 public:
  explicit LineField(size_t limit, std::string text = {});
  // The text offered, selected.
  static LineField Offering(size_t limit, std::string text);

  // True when the event was the field's to take.
  bool Take(const InputEvent &e);
  // Bytes of the last paste taken that did not go in (its further lines,
  // what passed the limit); 0 when it went in whole.
  size_t pasteLeftOut() const { return pasteLeftOut_; }
  const std::string &text() const { return text_; }
  size_t cursor() const { return cursor_; }
  size_t limit() const { return limit_; }
  // The whole text is selected.
  bool selected() const { return selected_; }
  // What a field width cells wide shows: the part in view and the cursor's
  // cell in it.
  std::string Shown(size_t width, size_t *cursorCell) const;

 private:
  void Insert(std::string_view bytes);

  size_t limit_;
  std::string text_;
  size_t cursor_;
  size_t pasteLeftOut_ = 0;
  bool selected_ = false;
};

// Take, with a note to the user when a paste did not go in whole, so no part
// of it is lost unnoticed.
bool TakeAndTell(LineField &field, const InputEvent &e, Ui &ui);

}  // namespace tui
