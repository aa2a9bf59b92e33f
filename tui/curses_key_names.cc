/*
 * Turns the name curses gives a key into an InputEvent. EventOfCursesKeyName tries the resize and
 * mouse names, then the fixed names, then KEY_F(n), and last the extended stems with their
 * modifier number. The tables hold only labels and modifiers; NamedKey and FunctionKeyCode supply
 * the key code. A name that matches nothing, or a key without a code, ends as a default
 * InputEvent.
 */
#include "curses_key_names.h"

#include <charconv>
#include <optional>
#include <string>

#include "key_compose.h"
#include "sim/key_code.h"

namespace tui {
namespace {

struct NamedCursesKey {
  std::string_view curses;  // keyname()
  std::string_view label;   // the key-label name
  KeyCode modifiers;
};

// One row per key curses knows by a fixed name.
constexpr NamedCursesKey kFixedKeys[] = {
    {"KEY_LEFT", "LEFTARROW", 0},          {"KEY_RIGHT", "RIGHTARROW", 0},
    {"KEY_UP", "UPARROW", 0},              {"KEY_DOWN", "DNARROW", 0},
    {"KEY_HOME", "HOME", 0},               {"KEY_END", "END", 0},
    {"KEY_PPAGE", "PGUP", 0},              {"KEY_NPAGE", "PGDN", 0},
    {"KEY_IC", "INS", 0},                  {"KEY_DC", "DEL", 0},
    {"KEY_SLEFT", "LEFTARROW", kModShift}, {"KEY_SRIGHT", "RIGHTARROW", kModShift},
    {"KEY_SR", "UPARROW", kModShift},      {"KEY_SF", "DNARROW", kModShift},
    {"KEY_SHOME", "HOME", kModShift},      {"KEY_SEND", "END", kModShift},
    {"KEY_SPREVIOUS", "PGUP", kModShift},  {"KEY_SNEXT", "PGDN", kModShift},
    {"KEY_SIC", "INS", kModShift},         {"KEY_SDC", "DEL", kModShift},
    {"KEY_BTAB", "SHIFT+TAB", 0},          {"KEY_BACKSPACE", "BACKSPACE", 0},
    {"KEY_ENTER", "ENTER", 0},
};

// terminfo's extended names of modified cursor keys: a stem and xterm's
// modifier parameter ("kLFT5"); without a digit the key is shifted.
constexpr NamedCursesKey kExtendedStems[] = {
    {"kLFT", "LEFTARROW", 0}, {"kRIT", "RIGHTARROW", 0}, {"kUP", "UPARROW", 0},
    {"kDN", "DNARROW", 0},    {"kHOM", "HOME", 0},       {"kEND", "END", 0},
    {"kPRV", "PGUP", 0},      {"kNXT", "PGDN", 0},       {"kIC", "INS", 0},
    {"kDC", "DEL", 0},
};

// xterm's function keys beyond F12: twelve a modifier, in this order.
constexpr unsigned kFunctionKeysPerSet = 12;
// FunctionKey indexes this by (n - 1) / 12, so the order of the entries decides which modifiers a
// number stands for.
constexpr KeyCode kFunctionKeySets[] = {
    0, kModShift, kModCtrl, kModCtrl | kModShift, kModAlt, kModAlt | kModShift,
};
// In xterm's numbering the parameter is 1 plus the modifier bits, and Shift is bit 1.
constexpr unsigned kShiftedParameter = 2;

// The whole text must be a number: from_chars stops at the first other character, so "5x" is
// refused, and so is an empty text.
std::optional<unsigned> Number(std::string_view text) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

InputEvent OfKey(std::optional<KeyCode> code) {
  return code ? InputEvent::OfKey(*code) : InputEvent{};
}

// KEY_F(13) gives set 1 and key 1, Shift+F1; KEY_F(64) gives set 5 and key 4, Alt+Shift+F4. The
// last number with a set is 72.
InputEvent FunctionKey(unsigned n) {
  if (n == 0) return {};
  const unsigned set = (n - 1) / kFunctionKeysPerSet;
  if (set >= std::size(kFunctionKeySets)) return {};
  const unsigned key = (n - 1) % kFunctionKeysPerSet + 1;
  return OfKey(FunctionKeyCode(key, kFunctionKeySets[set]));
}

}  // namespace

InputEvent EventOfCursesKeyName(std::string_view name) {
  if (name == "KEY_RESIZE") return InputEvent::Of(InputKind::Resize);
  if (name == "KEY_MOUSE") return InputEvent::Of(InputKind::CursesMouse);
  for (const NamedCursesKey &k : kFixedKeys) {
    if (name == k.curses) return OfKey(NamedKey(k.label, k.modifiers));
  }
  constexpr std::string_view kFunctionPrefix = "KEY_F(";
  if (name.starts_with(kFunctionPrefix) && name.ends_with(")")) {
    // The length leaves out the prefix and the closing bracket. "KEY_F()" leaves an empty text,
    // which Number refuses.
    const auto n = Number(name.substr(kFunctionPrefix.size(), name.size() - kFunctionPrefix.size() - 1));
    return n ? FunctionKey(*n) : InputEvent{};
  }
  for (const NamedCursesKey &k : kExtendedStems) {
    if (!name.starts_with(k.curses)) continue;
    const std::string_view rest = name.substr(k.curses.size());
    // "kDN" alone counts as parameter 2, Shift, while "kDN5" carries 5, which is Ctrl in xterm's
    // numbering.
    const auto parameter = rest.empty() ? std::optional<unsigned>(kShiftedParameter) : Number(rest);
    // A stem followed by something other than a number is no match, so the search goes on and may
    // end in the default event.
    if (!parameter) continue;
    return OfKey(NamedKey(k.label, ModifiersOfParameter(*parameter)));
  }
  return {};
}

}  // namespace tui
