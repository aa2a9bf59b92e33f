#include "editor_keys.h"

#include <algorithm>

#include "key_code.h"

namespace sim {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDeleteCharacter = 0x7F;
constexpr std::string_view kLineEnd = "\r\n";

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

// Where a movement key takes the cursor; none for a key that does not move it.
std::optional<TextPos> MovementTarget(EditorWindow &w, uint16_t key) {
  const TextBuffer &t = w.text();
  const TextPos pos = w.cursor();
  const LineNumber line = t.LineOfPos(pos);
  const int64_t page = w.ViewHeight();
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

bool Edit(EditorWindow &w, uint16_t key) {
  const TextBuffer &t = w.text();
  switch (key) {
    case kKeyEnter: w.ReplaceSelection(kLineEnd); return true;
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
  if (key >= kFirstPrintable && key < kScanKeyBase && key != kDeleteCharacter) {
    const char c = static_cast<char>(key);
    w.ReplaceSelection(std::string_view(&c, 1));
    return true;
  }
  return false;
}

}  // namespace

bool ApplyEditorKey(EditorWindow &window, KeyCode code) {
  const uint16_t key = KeyPart(code);
  const uint16_t modifiers = ModifierPart(code);
  const bool shiftOnly = modifiers == kModShift;
  if (!IsVertical(key)) window.goalColumn().reset();

  bool changed = false;
  if (modifiers == 0 || shiftOnly) {
    if (const std::optional<TextPos> target = MovementTarget(window, key)) {
      if (shiftOnly) {
        window.ExtendSelection(*target);
      } else {
        window.MoveCursor(*target);
      }
      changed = true;
    } else {
      changed = Edit(window, key);
    }
  }
  if (changed) window.KeepCursorVisible();
  return changed;
}

}  // namespace sim
