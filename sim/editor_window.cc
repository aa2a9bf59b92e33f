/*
 * Carries out a window's edits, selection and scrolling on its text buffer, and trades that state
 * with the environment record. The edits set cursor and anchor again after changing the text, so
 * that neither stays past its end. They raise the modified word, which undo and redo settle anew
 * by comparing the buffer's undo state with the one kept at the last save. Scrolling is a separate
 * step: no edit here moves the view.
 */
#include "editor_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sim {

EditorWindow::EditorWindow(WindowHandle handle, std::string fileName, uint16_t kind, TextBuffer text)
    : handle_(handle), fileName_(std::move(fileName)), kind_(kind), text_(std::move(text)) {
  text_.ClearUndo();
}

void EditorWindow::MoveCursor(TextPos pos) {
  cursor_ = anchor_ = std::min(pos, Length());
}

void EditorWindow::Select(TextPos start, TextPos end) {
  start = std::min(start, Length());
  end = std::min(end, Length());
  anchor_ = std::min(start, end);
  cursor_ = std::max(start, end);
}

void EditorWindow::ExtendSelection(TextPos cursor) { cursor_ = std::min(cursor, Length()); }

void EditorWindow::ClampPositions() {
  cursor_ = std::min(cursor_, Length());
  anchor_ = std::min(anchor_, Length());
}

// A selection is not removed here, only dropped; ReplaceSelection deletes it first. Empty bytes
// drop it too but leave the modified word alone.
void EditorWindow::InsertAtCursor(std::string_view bytes) {
  text_.Insert(cursor_, bytes);
  cursor_ = anchor_ = cursor_ + static_cast<TextPos>(bytes.size());
  if (!bytes.empty()) MarkModified();
}

void EditorWindow::ReplaceSelection(std::string_view bytes) {
  DeleteSelection();
  InsertAtCursor(bytes);
}

bool EditorWindow::DeleteSelection() {
  if (!HasSelection()) return false;
  const TextPos start = SelectionStart();
  text_.Erase(start, SelectionEnd() - start);
  cursor_ = anchor_ = start;
  MarkModified();
  return true;
}

void EditorWindow::EraseAt(TextPos pos, ByteCount count) {
  if (text_.Erase(pos, count) > 0) MarkModified();
  MoveCursor(pos);
}

std::string EditorWindow::SelectedText() const {
  return text_.Copy(SelectionStart(), SelectionEnd() - SelectionStart());
}

bool EditorWindow::Undo() { return CursorToChange(text_.Undo()); }
bool EditorWindow::Redo() { return CursorToChange(text_.Redo()); }

bool EditorWindow::CursorToChange(std::optional<TextPos> at) {
  if (!at) return false;
  MoveCursor(*at);
  // Undoing what was typed since a save comes back to the saved state, so the word drops to 0;
  // undoing past the save raises it to 1.
  modified_ = text_.UndoState() == savedState_ ? 0 : 1;
  return true;
}

void EditorWindow::SetModified(bool on) {
  modified_ = on ? 1 : 0;
  if (!on) savedState_ = text_.UndoState();
}

void EditorWindow::Move(int16_t left, int16_t top) {
  geometry_.left = left;
  geometry_.top = top;
}

void EditorWindow::Resize(int16_t width, int16_t height) {
  geometry_.width = width;
  geometry_.height = height;
}

uint32_t EditorWindow::ViewHeight() const {
  // Height 24 gives 22 lines. Heights of 3 and less, negative ones included, give 1, so the cast
  // never sees a negative number.
  return geometry_.height > kFrameRows + 1 ? static_cast<uint32_t>(geometry_.height - kFrameRows) : 1;
}

bool EditorWindow::PosVisible(TextPos pos) const { return LineVisible(text_.LineOfPos(pos)); }

// The first test also keeps the subtraction from going below zero.
bool EditorWindow::LineVisible(LineNumber line) const { return line >= viewTop_ && line - viewTop_ < ViewHeight(); }

void EditorWindow::ScrollTo(TextPos pos) {
  const LineNumber line = text_.LineOfPos(pos);
  if (LineVisible(line)) return;
  const uint32_t half = ViewHeight() / 2;
  viewTop_ = line > half ? line - half : 0;
}

void EditorWindow::KeepCursorVisible() {
  const LineNumber line = text_.LineOfPos(cursor_);
  if (line < viewTop_) {
    viewTop_ = line;
  } else if (line - viewTop_ >= ViewHeight()) {
    viewTop_ = line - ViewHeight() + 1;
  }
}

LineColumn EditorWindow::LineColumnOf(TextPos pos) const {
  pos = std::min(pos, Length());
  const LineNumber line = text_.LineOfPos(pos);
  return {line, pos - text_.LineStart(line)};
}

TextPos EditorWindow::PosOf(LineColumn place) const {
  const LineNumber line = std::min(place.line, text_.LineFeedCount());
  const TextPos start = text_.LineStart(line);
  const TextPos end = text_.LineContentEnd(line);
  // The column is limited before it is added, so a huge one can't overflow: 99 on a line from 10
  // to 15 gives 15.
  return std::min<TextPos>(start + std::min<uint32_t>(place.column, end - start), end);
}

void EditorWindow::FillEnv(EditorEnv &record) const {
  std::memset(&record, 0, sizeof record);
  // One byte is held back, so a name that is too long is cut and still ends in a zero from the
  // memset.
  const size_t n = std::min(fileName_.size(), sizeof record.fileName - 1);
  std::memcpy(record.fileName, fileName_.data(), n);
  record.textLength = Length();
  record.modified = modified_;
  record.option8A = options_.w8A;
  record.option94 = options_.w94;
  record.option9A = options_.w9A;
  record.optionA0 = options_.wA0;
  record.optionAE = options_.wAE;
  record.optionB0 = options_.wB0;
  record.selStart = SelectionStart();
  record.selEnd = SelectionEnd();
  record.furtherPos = anchor_;
  record.kind = kind_;
}

// Unlike in Select, an end before the start is not swapped but raised to it: 9 and 4 give an empty
// selection at 9. A range of 4 to 9 with further position 9 gives anchor 9 and cursor 4, so a
// selection made backwards survives FillEnv and ApplyEnv.
void EditorWindow::ApplyEnv(const EditorEnv &record) {
  // Copies of the packed record's fields (no reference may bind to them).
  const TextPos selStart = record.selStart, selEnd = record.selEnd, further = record.furtherPos;
  const TextPos start = std::min(selStart, Length());
  const TextPos end = std::min(std::max(selStart, selEnd), Length());
  // The further position is the selection's anchor: the cursor stands at the
  // other end (at the end, unless the anchor is the end).
  if (start != end && std::min(further, Length()) == end) {
    anchor_ = end;
    cursor_ = start;
  } else {
    anchor_ = start;
    cursor_ = end;
  }
  options_.w8A = record.option8A;
  options_.w94 = record.option94;
  options_.w9A = record.option9A;
  options_.wA0 = record.optionA0;
  options_.wAE = record.optionAE;
  options_.wB0 = record.optionB0;
}

}  // namespace sim
