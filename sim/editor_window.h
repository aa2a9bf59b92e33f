// EditorWindow: one of the stand-in's editing windows: its file name (as given
// to MODIFY COMMAND or HostOpenEditor), its text, cursor and selection, modified
// word, kind, the option words of its environment record, its label, its place
// on the screen and the top line of its view.
//
// The selection is kept as an anchor and the cursor: it runs from the lesser to
// the greater, and it is empty when they are equal. The editing operations do
// what FoxPro's editor does: moving the cursor leaves no selection; inserting
// leaves the cursor after the text and no selection; selecting puts the cursor at
// the selection's end; deleting the selection leaves the cursor at its start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kit/editor_env.h"
#include "kit/kit_types.h"
#include "text_buffer.h"
#include "text_units.h"

namespace sim {

// EditorEnv kind word.
enum : uint16_t { kCommandWindowKind = 0, kProgramWindowKind = 1 };

// The option words of the environment record, named by their offsets: their
// meaning is the host's; a program may set them and reads them back.
struct EditorOptions {
  uint16_t w8A = 0, w94 = 0, w9A = 0, wA0 = 0, wAE = 0, wB0 = 0;
  friend bool operator==(const EditorOptions &, const EditorOptions &) = default;
};

// In text cells: the row and column of the top-left corner, width and height
// (the frame included).
struct WindowGeometry {
  int16_t top = 1;
  int16_t left = 0;
  int16_t width = 80;
  int16_t height = 24;
  friend bool operator==(const WindowGeometry &, const WindowGeometry &) = default;
};

// Rows of a window taken by its frame: the view shows height - kFrameRows lines.
inline constexpr int kFrameRows = 2;

class EditorWindow {
 public:
  EditorWindow(WindowHandle handle, std::string fileName, uint16_t kind, TextBuffer text);
  EditorWindow(WindowHandle handle, std::string fileName, uint16_t kind, std::string_view text)
      : EditorWindow(handle, std::move(fileName), kind, TextBuffer(text)) {}

  WindowHandle handle() const { return handle_; }
  const std::string &fileName() const { return fileName_; }
  // The host's own renaming (save as); a program's record never renames.
  void Rename(std::string fileName) { fileName_ = std::move(fileName); }
  uint16_t kind() const { return kind_; }
  const TextBuffer &text() const { return text_; }
  // Direct access for front ends (undo, bulk edits); keep the cursor in range
  // afterwards with ClampPositions.
  TextBuffer &mutableText() { return text_; }
  std::string Text() const { return text_.Text(); }
  ByteCount Length() const { return text_.Length(); }

  // cursor and selection
  TextPos cursor() const { return cursor_; }
  TextPos anchor() const { return anchor_; }
  bool HasSelection() const { return anchor_ != cursor_; }
  TextPos SelectionStart() const { return anchor_ < cursor_ ? anchor_ : cursor_; }
  TextPos SelectionEnd() const { return anchor_ < cursor_ ? cursor_ : anchor_; }
  // Cursor to pos (clamped); no selection.
  void MoveCursor(TextPos pos);
  // Selection from start to end (clamped, put in order); the cursor at its end.
  void Select(TextPos start, TextPos end);
  // Moves the cursor and keeps the anchor (Shift+arrow).
  void ExtendSelection(TextPos cursor);
  void ClampPositions();

  // editing, as FoxPro's editor does it; each marks the window modified when it
  // changes the text
  // Inserts at the cursor; cursor after the text; no selection.
  void InsertAtCursor(std::string_view bytes);
  // Typing: the selection, if any, is replaced by the bytes.
  void ReplaceSelection(std::string_view bytes);
  // Removes the selection; cursor at its start. False when there was none.
  bool DeleteSelection();
  // Removes count bytes from pos; the cursor at pos.
  void EraseAt(TextPos pos, ByteCount count);
  std::string SelectedText() const;

  // Undo and redo of the text's undo log; the cursor goes where the change was.
  bool Undo();
  bool Redo();

  uint16_t modified() const { return modified_; }
  // Cleared when the text is saved; an undo or redo that comes back to the
  // text saved clears it again.
  void SetModified(bool on);

  EditorOptions &options() { return options_; }
  const EditorOptions &options() const { return options_; }

  // The label HostWindowText gave; empty when none.
  const std::string &label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  // What a frame shows as the title: the label, or else the file name.
  const std::string &Title() const { return label_.empty() ? fileName_ : label_; }

  // The mode HostOpenEditor was given (0 for windows the host opened itself);
  // recorded, not enforced.
  int16_t openMode() const { return openMode_; }
  void SetOpenMode(int16_t mode) { openMode_ = mode; }

  // screen place and view
  const WindowGeometry &geometry() const { return geometry_; }
  void Move(int16_t left, int16_t top);
  void Resize(int16_t width, int16_t height);
  LineNumber viewTop() const { return viewTop_; }
  void SetViewTop(LineNumber line) { viewTop_ = line; }
  // Lines the view shows: height - kFrameRows, at least 1.
  uint32_t ViewHeight() const;
  bool PosVisible(TextPos pos) const;
  bool LineVisible(LineNumber line) const;
  // Brings pos into view, its line in the middle of the view where possible.
  void ScrollTo(TextPos pos);
  // Scrolls as little as needed for the cursor to be in view.
  void KeepCursorVisible();

  // positions as a person names them
  LineColumn LineColumnOf(TextPos pos) const;
  // The position of a line and column, the column clamped to the line's own
  // bytes, the line to the last.
  TextPos PosOf(LineColumn place) const;

  // The column up and down keys aim for, kept across a run of them.
  std::optional<uint32_t> &goalColumn() { return goalColumn_; }

  // the environment record
  // Fills every field the host reports (the rest of the record is zeroed).
  void FillEnv(EditorEnv &record) const;
  // Applies what a program may set: the selection and the further position
  // (the selection's anchor) and the option words; never the name, the length,
  // the modified word or the kind.
  void ApplyEnv(const EditorEnv &record);

 private:
  void MarkModified() { modified_ = 1; }
  // After an undo or redo: the cursor where the change was; false when none.
  bool CursorToChange(std::optional<TextPos> at);

  WindowHandle handle_;
  std::string fileName_;
  uint16_t kind_;
  TextBuffer text_;
  TextPos cursor_ = 0;
  TextPos anchor_ = 0;
  uint16_t modified_ = 0;
  uint64_t savedState_ = 0;  // the text's undo state when last saved or opened
  EditorOptions options_;
  std::string label_;
  int16_t openMode_ = 0;
  WindowGeometry geometry_;
  LineNumber viewTop_ = 0;
  std::optional<uint32_t> goalColumn_;
};

}  // namespace sim
