/*
 * Edits one line of text as bytes, with a cursor that counts bytes. Take sorts each event: pastes
 * and printable keys go through Insert, the others move the cursor, erase or are handed back as
 * not taken. The selection is a single flag for the whole text, which Take drops on a key or paste
 * and restores when the key is not its own. Both the constructor and Insert keep the text within
 * limit_, and Insert's subtraction relies on that.
 */
#include "line_field.h"

#include <algorithm>

#include "sim/key_code.h"
#include "sim/key_labels.h"

namespace tui {
namespace {
constexpr uint16_t kLastCharacter = 0xFF;
constexpr uint16_t kDelete = 0x7F;
KeyCode ClearKey() {
  static const KeyCode key = sim::KeyOfLabel("CTRL+U").value_or(0);
  return key;
}
}  // namespace

// cursor_ is initialised from text_, so text_ must stay declared before it in the class.
LineField::LineField(size_t limit, std::string text)
    : limit_(limit), text_(text.substr(0, limit)), cursor_(text_.size()) {}

LineField LineField::Offering(size_t limit, std::string text) {
  LineField field(limit, std::move(text));
  field.selected_ = !field.text_.empty();
  return field;
}

void LineField::Insert(std::string_view bytes) {
  // With a limit of 10 and 8 bytes held, a paste of 5 bytes gives its first 2; a full field takes
  // none.
  const std::string_view taken = bytes.substr(0, limit_ - text_.size());
  text_.insert(cursor_, taken);
  cursor_ += taken.size();
}

bool LineField::Take(const InputEvent &e) {
  const bool wasSelected = selected_;
  if (e.kind != InputKind::Key && e.kind != InputKind::Paste) return false;
  selected_ = false;
  auto clear = [this] {
    text_.clear();
    cursor_ = 0;
  };
  if (e.kind == InputKind::Paste) {
    if (wasSelected) clear();
    const std::string_view text = e.text;
    const std::string_view line = text.substr(0, text.find('\r'));
    // Measured after the clear, so replaced text does not count. With 8 of 10 bytes held and
    // nothing selected, pasting "xyz\rq" puts in 2 of its 5 bytes and leaves out 3.
    const size_t before = text_.size();
    Insert(line);
    pasteLeftOut_ = text.size() - (text_.size() - before);
    return true;
  }
  if (e.key == ClearKey()) {
    clear();
    return true;
  }
  // Must come before the switch, whose cases would erase one byte and not the whole selected text.
  if (wasSelected && (e.key == sim::kKeyBackspace || e.key == sim::kKeyDelete)) {
    clear();
    return true;
  }
  switch (e.key) {
    case sim::kKeyBackspace:
      if (cursor_ > 0) text_.erase(--cursor_, 1);
      return true;
    case sim::kKeyDelete:
      if (cursor_ < text_.size()) text_.erase(cursor_, 1);
      return true;
    case sim::kKeyLeft: cursor_ = cursor_ > 0 ? cursor_ - 1 : 0; return true;
    case sim::kKeyRight: cursor_ = std::min(text_.size(), cursor_ + 1); return true;
    case sim::kKeyHome: cursor_ = 0; return true;
    case sim::kKeyEnd: cursor_ = text_.size(); return true;
    default: break;
  }
  if (e.key >= sim::kKeySpace && e.key <= kLastCharacter && e.key != kDelete) {
    if (wasSelected) clear();
    const char c = static_cast<char>(e.key);
    Insert(std::string_view(&c, 1));
    return true;
  }
  selected_ = wasSelected;  // not the field's key: the selection stays
  return false;
}

bool TakeAndTell(LineField &field, const InputEvent &e, Ui &ui) {
  const bool taken = field.Take(e);
  // The count stays until the next paste, so without the test of the kind each later key would
  // repeat the note.
  if (e.kind == InputKind::Paste && field.pasteLeftOut() > 0) {
    ui.Tell("pasted " + std::to_string(e.text.size() - field.pasteLeftOut()) + " of " +
            std::to_string(e.text.size()) + " bytes: the field takes one line of up to " +
            std::to_string(field.limit()));
  }
  return taken;
}

std::string LineField::Shown(size_t width, size_t *cursorCell) const {
  // Scrolls just enough to keep the cursor in the last cell: width 10 and cursor 12 give a start
  // of 3 and cell 9.
  const size_t from = cursor_ >= width ? cursor_ - width + 1 : 0;
  *cursorCell = cursor_ - from;
  return text_.substr(from, width);
}

}  // namespace tui
