#include "editor_keys.h"

#include <algorithm>
#include <string>

#include "key_code.h"
#include "word_bytes.h"

namespace sim {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDeleteCharacter = 0x7F;
constexpr std::string_view kLineEnd = "\r\n";
// The end of the text, before an end-of-file mark that ends it: what is added
// goes before the mark.
TextPos TextEnd(const TextBuffer &t) {
  const TextPos end = t.Length();
  return end > 0 && t.ByteAt(end - 1) == kEndOfFileMark ? end - 1 : end;
}

// The width of the character just before pos, a CR LF pair counting as one; 0
// at the start.
ByteCount CharacterBefore(const TextBuffer &t, TextPos pos) {
  if (pos == 0) return 0;
  const char last = t.ByteAt(pos - 1);
  if (last == '\n') return pos >= 2 && t.ByteAt(pos - 2) == '\r' ? 2 : 1;
  return 1;
}

// The width of the character at pos, a CR LF pair counting as one.
ByteCount CharacterAt(const TextBuffer &t, TextPos pos) {
  if (pos >= t.Length()) return 0;
  return t.ByteAt(pos) == '\r' && t.ByteAt(pos + 1) == '\n' ? 2 : 1;
}

TextPos Left(const TextBuffer &t, TextPos pos) { return pos - CharacterBefore(t, pos); }
TextPos Right(const TextBuffer &t, TextPos pos) { return pos + CharacterAt(t, pos); }

// Up or down by lines, aiming for the goal column.
TextPos Vertical(EditorWindow &w, TextPos pos, int64_t lines) {
  const TextBuffer &t = w.text();
  const LineColumn here = w.LineColumnOf(pos);
  if (!w.goalColumn()) w.goalColumn() = here.column;
  const int64_t last = t.LineFeedCount();
  const int64_t target = std::clamp<int64_t>(static_cast<int64_t>(here.line) + lines, 0, last);
  return w.PosOf({static_cast<LineNumber>(target), *w.goalColumn()});
}

// The start of the next word, over the rest of this one and what follows it
// (line ends too); the end of the text when none follows.
TextPos WordRight(const TextBuffer &t, TextPos pos) {
  const TextPos end = t.Length();
  while (pos < end && IsWordByte(t.ByteAt(pos))) ++pos;
  while (pos < end && !IsWordByte(t.ByteAt(pos))) ++pos;
  return pos;
}

// The start of this word, or of the one before when at its start.
TextPos WordLeft(const TextBuffer &t, TextPos pos) {
  while (pos > 0 && !IsWordByte(t.ByteAt(pos - 1))) --pos;
  while (pos > 0 && IsWordByte(t.ByteAt(pos - 1))) --pos;
  return pos;
}

// Where a movement key takes the cursor; none for a key that does not move
// it. The Ctrl keys come with Ctrl, the others without.
std::optional<TextPos> MovementTarget(EditorWindow &w, uint16_t key, bool ctrl) {
  const TextBuffer &t = w.text();
  const TextPos pos = w.cursor();
  const LineNumber line = t.LineOfPos(pos);
  const int64_t page = w.ViewHeight();
  if (ctrl) {
    switch (key) {
      case kKeyCtrlLeft: return WordLeft(t, pos);
      case kKeyCtrlRight: return WordRight(t, pos);
      case kKeyCtrlHome:
      case kKeyCtrlPageUp: return 0;
      case kKeyCtrlEnd:
      case kKeyCtrlPageDown: return TextEnd(t);
      default: return std::nullopt;
    }
  }
  switch (key) {
    case kKeyLeft: return Left(t, pos);
    case kKeyRight: return Right(t, pos);
    case kKeyUp: return Vertical(w, pos, -1);
    case kKeyDown: return Vertical(w, pos, 1);
    case kKeyPageUp: return Vertical(w, pos, -page);
    case kKeyPageDown: return Vertical(w, pos, page);
    case kKeyHome: return t.LineStart(line);
    case kKeyEnd: return t.LineContentEnd(line);
    default: return std::nullopt;
  }
}

bool IsVertical(uint16_t key) {
  return key == kKeyUp || key == kKeyDown || key == kKeyPageUp || key == kKeyPageDown;
}

bool IsTypedCharacter(uint16_t key) { return key >= kFirstPrintable && key < kScanKeyBase && key != kDeleteCharacter; }

// The blanks the cursor's line starts with, as far as the cursor.
std::string IndentBeforeCursor(const EditorWindow &w) {
  const TextBuffer &t = w.text();
  const TextPos start = t.LineStart(t.LineOfPos(w.SelectionStart()));
  std::string indent;
  for (TextPos p = start; p < w.SelectionStart(); ++p) {
    const char c = t.ByteAt(p);
    if (c != ' ' && c != '\t') break;
    indent.push_back(c);
  }
  return indent;
}

// Tab on a selection that takes in a line end puts a TAB before each of its
// lines, as one undo step, instead of replacing them; the lines stay selected.
void IndentSelectedLines(EditorWindow &w) {
  TextBuffer &t = w.mutableText();
  const LineNumber first = t.LineOfPos(w.SelectionStart());
  TextPos end = w.SelectionEnd();
  // A selection ending at a line's start leaves that line out.
  LineNumber last = t.LineOfPos(end);
  if (last > first && end == t.LineStart(last)) --last;
  t.BeginUndoGroup();
  for (LineNumber line = last + 1; line-- > first;) {
    w.MoveCursor(t.LineStart(line));
    w.InsertAtCursor("\t");
  }
  t.EndUndoGroup();
  end = last + 1 < t.LineCount() ? t.LineStart(last + 1) : t.Length();
  w.Select(t.LineStart(first), end);
}

bool SelectionTakesLineEnd(const EditorWindow &w) {
  const TextBuffer &t = w.text();
  return w.HasSelection() && t.LineOfPos(w.SelectionStart()) != t.LineOfPos(w.SelectionEnd());
}

bool InsertsText(uint16_t key) { return key == kKeyEnter || key == kKeyTab || IsTypedCharacter(key); }

bool Edit(EditorWindow &w, uint16_t key, const EditorKeyOptions &options) {
  const TextBuffer &t = w.text();
  if (InsertsText(key) && !w.HasSelection() && w.cursor() == t.Length() && TextEnd(t) < t.Length()) {
    w.MoveCursor(TextEnd(t));
  }
  if (key == kKeyTab && SelectionTakesLineEnd(w)) {
    IndentSelectedLines(w);
    return true;
  }
  switch (key) {
    case kKeyEnter:
      w.ReplaceSelection(std::string(kLineEnd) + (options.keepIndent ? IndentBeforeCursor(w) : std::string()));
      return true;
    case kKeyTab: w.ReplaceSelection("\t"); return true;
    case kKeyBackspace: {
      if (w.DeleteSelection()) return true;
      const TextPos pos = w.cursor();
      if (pos == 0) return false;
      const TextPos from = Left(t, pos);
      w.EraseAt(from, pos - from);
      return true;
    }
    case kKeyDelete: {
      if (w.DeleteSelection()) return true;
      const TextPos pos = w.cursor();
      const ByteCount n = CharacterAt(t, pos);
      if (n == 0) return false;
      w.EraseAt(pos, n);
      return true;
    }
    default: break;
  }
  if (!IsTypedCharacter(key)) return false;
  const char c = static_cast<char>(key);
  // Overwriting stops at the line end: the character goes in before it.
  const TextPos pos = w.cursor();
  const char under = t.ByteAt(pos);
  if (options.overwrite && !w.HasSelection() && pos < t.Length() && under != '\r' && under != '\n') {
    w.EraseAt(pos, 1);
  }
  w.ReplaceSelection(std::string_view(&c, 1));
  return true;
}

}  // namespace

bool ApplyEditorKey(EditorWindow &window, KeyCode code, const EditorKeyOptions &options) {
  const uint16_t key = KeyPart(code);
  const uint16_t modifiers = ModifierPart(code);
  const bool ctrl = (modifiers & kModCtrl) != 0;
  const bool shift = (modifiers & kModShift) != 0;
  if (!IsVertical(key)) window.goalColumn().reset();
  if (modifiers & kModAlt) return false;

  bool changed = false;
  if (const std::optional<TextPos> target = MovementTarget(window, key, ctrl)) {
    if (shift) {
      window.ExtendSelection(*target);
    } else {
      window.MoveCursor(*target);
    }
    changed = true;
  } else if (!ctrl) {
    changed = Edit(window, key, options);
  }
  if (changed) window.KeepCursorVisible();
  return changed;
}

EditorKeyKind KindOfEditorKey(KeyCode code) {
  const uint16_t key = KeyPart(code);
  const uint16_t modifiers = ModifierPart(code);
  if ((modifiers & ~kModShift) == 0 && IsTypedCharacter(key)) {
    return key == ' ' ? EditorKeyKind::Blank : EditorKeyKind::Typing;
  }
  if (key == kKeyTab && modifiers == 0) return EditorKeyKind::Blank;
  return EditorKeyKind::Other;
}

}  // namespace sim
