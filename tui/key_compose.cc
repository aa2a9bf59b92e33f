/*
 * Maps a key and its modifiers to a KeyCode, mostly by building a label such as "CTRL+F5" and
 * looking it up. Keys without a character go through NamedKey, which falls back to the plain key
 * when no combined label exists. Characters go through CharacterKey, where the order of the tests
 * decides: special keys first, then letters, then digits and punctuation.
 */
#include "key_compose.h"

#include <string>

#include "sim/key_code.h"
#include "sim/key_labels.h"

namespace tui {
namespace {

constexpr uint32_t kDelete = 0x7F;
constexpr uint32_t kControlMask = 0x1F;
constexpr uint32_t kLatin1Last = 0xFF;
constexpr uint32_t kLowerToUpper = 0x20;
// The BIOS gives Ctrl+Tab as a scan code of its own; Ctrl+Enter as LF and
// Ctrl+Backspace as DEL.
constexpr uint16_t kCtrlTabScan = 0x94;
constexpr uint32_t kLineFeed = 0x0A;

// Characters that Alt turns into a scan code: letters and the digit row.
constexpr std::string_view kAltDigitRow = "1234567890-=";
// Characters that Ctrl turns into a control character besides the letters.
constexpr std::string_view kCtrlPunctuation = "@[\\]^_";

bool IsLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
uint32_t Upper(uint32_t c) { return (c >= 'a' && c <= 'z') ? c - kLowerToUpper : c; }

// The name must be in the label table, since the result is used without a test.
KeyCode Label(const std::string &name) { return *sim::KeyOfLabel(name); }

}  // namespace

KeyCode ModifiersOfParameter(unsigned parameter) {
  // Parameter 5 gives bits 4, which is Ctrl. A parameter of 0 counts as no modifiers instead of
  // wrapping round.
  const unsigned bits = parameter > 0 ? parameter - 1 : 0;
  KeyCode out = 0;
  if (bits & kTermShift) out |= kModShift;
  if (bits & (kTermAlt | kTermMeta)) out |= kModAlt;
  if (bits & kTermCtrl) out |= kModCtrl;
  return out;
}

std::optional<KeyCode> NamedKey(std::string_view name, KeyCode modifiers) {
  struct Prefix {
    KeyCode bit;
    const char *text;
  };
  constexpr Prefix kPrecedence[] = {{kModAlt, "ALT+"}, {kModCtrl, "CTRL+"}, {kModShift, "SHIFT+"}};
  // When the table lacks a label for one modifier, the next one held is tried. A hit still gets
  // the bits of all held modifiers.
  for (const Prefix &p : kPrecedence) {
    if (!(modifiers & p.bit)) continue;
    if (auto code = sim::KeyOfLabel(p.text + std::string(name))) {
      return static_cast<KeyCode>(*code | (modifiers & sim::kModifierMask));
    }
  }
  auto plain = sim::KeyOfLabel(name);
  if (!plain) return std::nullopt;
  return static_cast<KeyCode>(*plain | (modifiers & sim::kModifierMask));
}

std::optional<KeyCode> FunctionKeyCode(unsigned n, KeyCode modifiers) {
  std::string name = "F";  // appended, not "F" + ...: GCC 12 warns falsely on that form
  name += std::to_string(n);
  return NamedKey(name, modifiers);
}

std::optional<KeyCode> CharacterKey(uint32_t c, KeyCode modifiers) {
  const KeyCode ctrl = modifiers & kModCtrl;
  const KeyCode alt = modifiers & kModAlt;
  const KeyCode shift = modifiers & kModShift;
  auto with = [](uint32_t key, KeyCode mods) { return static_cast<KeyCode>(key | mods); };

  switch (c) {
    case sim::kKeyEscape:
      return with(sim::kKeyEscape, ctrl | alt);
    case sim::kKeyEnter:
      // Shift is dropped for Enter, as it is for Esc and Backspace; of these special keys only Tab
      // has a shifted form.
      return ctrl ? with(kLineFeed, ctrl | alt) : with(sim::kKeyEnter, alt);
    case sim::kKeyTab:
      if (ctrl) return with(kScanKeyBase + kCtrlTabScan, ctrl | alt);
      if (shift) return static_cast<KeyCode>(Label("SHIFT+TAB") | alt);
      return with(sim::kKeyTab, alt);
    case kDelete:
    case sim::kKeyBackspace:
      return ctrl ? with(kDelete, ctrl | alt) : with(sim::kKeyBackspace, alt);
    default:
      break;
  }
  if (IsLetter(c)) {
    const std::string letter(1, static_cast<char>(Upper(c)));
    // Ctrl wins over Alt when both are held: the code is that of the Ctrl label, and Alt and Shift
    // are added as bits.
    if (ctrl) return static_cast<KeyCode>(Label("CTRL+" + letter) | alt | shift);
    if (alt) return static_cast<KeyCode>(Label("ALT+" + letter) | shift);
    return static_cast<KeyCode>(shift ? Upper(c) : c);
  }
  // From here on c is a single byte. Characters beyond ASCII have to be converted to their code
  // page byte by the caller first.
  if (c > kLatin1Last) return std::nullopt;
  const char ch = static_cast<char>(c);
  if (alt && !ctrl && kAltDigitRow.find(ch) != std::string_view::npos) {
    return Label(std::string("ALT+") + ch);
  }
  if (ctrl && kCtrlPunctuation.find(ch) != std::string_view::npos) {
    // Keeping the low five bits makes the control character: '[' is 0x5B and becomes 0x1B.
    return with(c & kControlMask, ctrl | alt);
  }
  return with(c, ctrl | alt);
}

}  // namespace tui
