/*
 * Translates between key labels and key codes in both directions. One table is built on first use
 * and indexed by name and by code; both lookups go through that shared index, which does not
 * change afterwards. Text is split into keys by taking each braced part to the label lookup and
 * each other byte as a key of its own. Where several names share a code, the order of the table's
 * rows decides which one is printed.
 */
#include "key_labels.h"

#include <cctype>
#include <cstdio>
#include <unordered_map>

#include "key_code.h"

namespace sim {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 0x7F give where char is signed.
  for (char &c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

KeyCode Scan(uint16_t scanCode, KeyCode modifiers = 0) {
  return static_cast<KeyCode>((kScanKeyBase + scanCode) | modifiers);
}

// The table, built once. To add a key, add a row (the first name of a code is
// the one transcripts print).
std::vector<KeyLabel> BuildTable() {
  std::vector<KeyLabel> t;
  auto add = [&t](std::string name, KeyCode code) { t.push_back({std::move(name), code}); };

  add("SPACEBAR", kKeySpace);
  add("ESC", kKeyEscape);
  add("ENTER", kKeyEnter);
  add("TAB", kKeyTab);
  // BACKTAB and SHIFT+TAB share a code. Both can be read, but LabelOfKey prints {BACKTAB}, the
  // earlier row.
  add("BACKTAB", Scan(0x0F, kModShift));
  add("SHIFT+TAB", Scan(0x0F, kModShift));
  add("BACKSPACE", kKeyBackspace);

  // Function keys: the BIOS codes of F1..F10 and F11, F12, plain and with each modifier.
  struct FunctionRow { const char *prefix; KeyCode modifier; uint16_t f1; uint16_t f11; };
  constexpr FunctionRow kFunctionRows[] = {
      {"", 0, 0x3B, 0x85},
      {"SHIFT+", kModShift, 0x54, 0x87},
      {"CTRL+", kModCtrl, 0x5E, 0x89},
      {"ALT+", kModAlt, 0x68, 0x8B},
  };
  for (const FunctionRow &row : kFunctionRows) {
    for (int n = 1; n <= 12; ++n) {
      // F11 and F12 do not follow on from F10, so they count from their own base. SHIFT+F10 is
      // 0x54 + 9 = 0x5D, and CTRL+F12 is 0x89 + 1 = 0x8A.
      const uint16_t scan = n <= 10 ? row.f1 + (n - 1) : row.f11 + (n - 11);
      add(std::string(row.prefix) + "F" + std::to_string(n), Scan(scan, row.modifier));
    }
  }

  // Cursor keys: plain scan code, the BIOS code with Ctrl, and with Alt.
  struct CursorRow { const char *name; const char *alias; uint16_t plain; uint16_t ctrl; uint16_t alt; };
  constexpr CursorRow kCursorRows[] = {
      {"LEFTARROW", "LEFT", 0x4B, 0x73, 0x9B},   {"RIGHTARROW", "RIGHT", 0x4D, 0x74, 0x9D},
      {"UPARROW", "UP", 0x48, 0x8D, 0x98},       {"DNARROW", "DOWNARROW", 0x50, 0x91, 0xA0},
      {"HOME", nullptr, 0x47, 0x77, 0x97},       {"END", nullptr, 0x4F, 0x75, 0x9F},
      {"PGUP", nullptr, 0x49, 0x84, 0x99},       {"PGDN", nullptr, 0x51, 0x76, 0xA1},
      {"INS", "INSERT", 0x52, 0x92, 0xA2},       {"DEL", "DELETE", 0x53, 0x93, 0xA3},
  };
  for (const CursorRow &row : kCursorRows) {
    add(row.name, Scan(row.plain));
    add(std::string("SHIFT+") + row.name, Scan(row.plain, kModShift));
    add(std::string("CTRL+") + row.name, Scan(row.ctrl, kModCtrl));
    add(std::string("ALT+") + row.name, Scan(row.alt, kModAlt));
  }
  // The aliases repeat the codes of the loop above and must come after it, or LabelOfKey would
  // print {LEFT} instead of {LEFTARROW}.
  for (const CursorRow &row : kCursorRows) {
    if (!row.alias) continue;
    add(row.alias, Scan(row.plain));
    add(std::string("SHIFT+") + row.alias, Scan(row.plain, kModShift));
    add(std::string("CTRL+") + row.alias, Scan(row.ctrl, kModCtrl));
    add(std::string("ALT+") + row.alias, Scan(row.alt, kModAlt));
  }

  // Ctrl+letter: the control character; Alt+letter: the letter's scan code.
  constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                       0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                       0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    // CTRL+Y is 25, or 0x19, with the Ctrl bit. That bit also keeps CTRL+I (9) apart from TAB,
    // which has the same character code.
    add("CTRL+" + letter, static_cast<KeyCode>((i + 1) | kModCtrl));
    add("ALT+" + letter, Scan(kLetterScan[i], kModAlt));
  }
  // Alt+1 .. Alt+9, Alt+0, Alt+-, Alt+=.
  constexpr char kDigitRow[] = "1234567890-=";
  // The scan codes run on along the row: ALT+1 is 0x78, ALT+0 is 0x78 + 9 = 0x81 and ALT+= is
  // 0x83.
  for (int i = 0; kDigitRow[i]; ++i) add(std::string("ALT+") + kDigitRow[i], Scan(0x78 + i, kModAlt));
  return t;
}

struct Index {
  std::vector<KeyLabel> table = BuildTable();
  std::unordered_map<std::string, KeyCode> byName;
  std::unordered_map<KeyCode, std::string> byCode;
  Index() {
    for (const KeyLabel &k : table) {
      // emplace keeps an entry that is already there, so the first row wins for a repeated name or
      // code.
      byName.emplace(k.name, k.code);
      byCode.emplace(k.code, k.name);
    }
  }
};

const Index &TheIndex() {
  static const Index index;
  return index;
}

}  // namespace

const std::vector<KeyLabel> &KeyLabels() { return TheIndex().table; }

std::optional<KeyCode> KeyOfLabel(std::string_view label) {
  // Comes before the upper-casing, so "a" and "A" stay different keys.
  if (label.size() == 1) return static_cast<KeyCode>(static_cast<unsigned char>(label[0]));
  const std::string name = Upper(label);
  const auto &byName = TheIndex().byName;
  if (auto it = byName.find(name); it != byName.end()) return it->second;
  // SHIFT+ with a printable character: that character with the Shift bit.
  constexpr std::string_view kShift = "SHIFT+";
  if (label.size() == kShift.size() + 1 && name.starts_with(kShift)) {
    // Taken from label, not from the upper-cased name, so SHIFT+a keeps the small letter. The
    // table was searched first, and space and control characters are refused here.
    const unsigned char c = static_cast<unsigned char>(label.back());
    if (c > kKeySpace && c < 0x7F) return static_cast<KeyCode>(c | kModShift);
  }
  return std::nullopt;
}

// The table goes first, so Enter or Tab prints as a label and not as a raw control character.
std::string LabelOfKey(KeyCode code) {
  const auto &byCode = TheIndex().byCode;
  if (auto it = byCode.find(code); it != byCode.end()) return "{" + it->second + "}";
  const uint16_t key = KeyPart(code);
  const uint16_t modifiers = ModifierPart(code);
  if (key > kKeySpace && key < 0x7F && key != '{' && (modifiers == 0 || modifiers == kModShift)) {
    if (modifiers == 0) return std::string(1, static_cast<char>(key));
    return std::string("{SHIFT+") + static_cast<char>(key) + "}";
  }
  // A bare '{' could be read as the start of a label. ParseKeyText reads "{{}" back as the label
  // "{", which is one character and names itself.
  if (key == '{' && modifiers == 0) return "{{}";
  char text[16];
  std::snprintf(text, sizeof text, "{0x%04X}", static_cast<unsigned>(code));
  return text;
}

// Appends to keys without clearing it. On an unknown label the keys read before it stay in the
// vector.
bool ParseKeyText(std::string_view text, std::vector<KeyCode> *keys, std::string *error) {
  keys->reserve(keys->size() + text.size());
  size_t i = 0;
  // The first '}' at or after a place, found once for all the '{' before it:
  // a text of many '{' and no '}' is read in one pass, not one a brace.
  size_t nextClose = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      // The search starts at i + 2 because a label has at least one character. A place still ahead
      // is reused, and npos is final, since no later '{' can find a '}' either.
      if (nextClose != std::string_view::npos && nextClose < i + 2) nextClose = text.find('}', i + 2);
      // "{}}" names the character '}'.
      size_t close = nextClose;
      // "{}" closes at once, and its empty label is refused as unknown. With one more '}' the next
      // line moves the close on, so "{}}" gives the label "}".
      if (i + 1 < text.size() && text[i + 1] == '}') close = i + 1;
      if (i + 2 < text.size() && text[i + 1] == '}' && text[i + 2] == '}') close = i + 2;
      if (close != std::string_view::npos) {
        const std::string_view label = text.substr(i + 1, close - i - 1);
        const std::optional<KeyCode> code = label.empty() ? std::nullopt : KeyOfLabel(label);
        if (!code) {
          if (error) *error = "unknown key label '{" + std::string(label) + "}'";
          return false;
        }
        keys->push_back(*code);
        i = close + 1;
        continue;
      }
    }
    // Also reached by a '{' with no '}' after it, which then stands for itself.
    keys->push_back(static_cast<KeyCode>(static_cast<unsigned char>(text[i])));
    ++i;
  }
  return true;
}

}  // namespace sim
