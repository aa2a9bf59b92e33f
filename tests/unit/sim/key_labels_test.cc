// The key-label table and the BIOS word of a key.
#include "sim/key_labels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sim/key_code.h"

namespace sim {
namespace {

TEST(KeyLabels, TheCodesTheLibraryKnows) {
  // The top hex digit holds the modifiers (1 shift, 2 ctrl, 4 alt) and the rest is the key. The
  // key part may itself change with the modifier: F12 is 0x186 alone, 0x188 with shift and 0x18A
  // with ctrl. So a code can't be made by adding modifier bits to the plain key; it must come from
  // the table.
  const std::pair<const char *, KeyCode> kKnown[] = {
      {"CTRL+Y", 0x2019},       {"F2", 0x013C},          {"SHIFT+F11", 0x1187},  {"SHIFT+F12", 0x1188},
      {"ALT+1", 0x4178},        {"ALT+0", 0x4181},       {"CTRL+LEFTARROW", 0x2173},
      {"CTRL+RIGHTARROW", 0x2174}, {"CTRL+F3", 0x2160},  {"CTRL+F11", 0x2189},   {"CTRL+F12", 0x218A},
      {"LEFTARROW", 0x014B},    {"SHIFT+DNARROW", 0x1150}, {"SPACEBAR", 0x20},   {"ESC", 0x1B},
      {"ENTER", 0x0D},          {"TAB", 0x09},           {"BACKSPACE", 0x08},    {"DEL", 0x0153},
      {"HOME", 0x0147},         {"END", 0x014F},         {"PGUP", 0x0149},       {"PGDN", 0x0151},
      {"CTRL+A", 0x2001},       {"CTRL+Z", 0x201A},      {"F12", 0x0186},        {"ALT+F1", 0x4168},
  };
  for (const auto &[label, code] : kKnown) EXPECT_EQ(KeyOfLabel(label), code) << label;
  EXPECT_EQ(KeyOfLabel("ctrl+y"), 0x2019);
  EXPECT_EQ(KeyOfLabel("SHIFT+A"), 0x1041);
  EXPECT_FALSE(KeyOfLabel("CTRL+?"));
}

// Compares codes and not names, so two labels may share a code as long as the one written reads
// back to it.
TEST(KeyLabels, EveryCodeWritesBackToItself) {
  for (const KeyLabel &k : KeyLabels()) {
    std::vector<KeyCode> keys;
    ASSERT_TRUE(ParseKeyText(LabelOfKey(k.code), &keys, nullptr)) << k.name;
    EXPECT_EQ(keys, std::vector<KeyCode>{k.code}) << k.name;
  }
  EXPECT_EQ(LabelOfKey(0x2019), "{CTRL+Y}");
  EXPECT_EQ(LabelOfKey('a'), "a");
  // A code without a label is written as hex in braces instead of being lost.
  EXPECT_EQ(LabelOfKey(0x7777), "{0x7777}");
}

TEST(KeyLabels, KeyboardTexts) {
  std::vector<KeyCode> keys;
  std::string error;
  ASSERT_TRUE(ParseKeyText("a{CTRL+K}c{{}{}}{", &keys, &error));
  // "{{}" and "{}}" are the two brace characters in label form, and the last "{" stands for itself
  // because nothing closes it.
  EXPECT_EQ(keys, (std::vector<KeyCode>{'a', 0x200B, 'c', '{', '}', '{'}));
  keys.clear();
  EXPECT_FALSE(ParseKeyText("x{CTRL+?}", &keys, &error));
  EXPECT_EQ(error, "unknown key label '{CTRL+?}'");
}

// Many braces with no close after them are each the character: read in one
// pass (looking for the close from each brace took hours at 5 MB).
TEST(KeyLabels, OpenBracesWithoutACloseAreCharacters) {
  constexpr size_t kBraces = 4 << 20;
  std::vector<KeyCode> keys;
  ASSERT_TRUE(ParseKeyText(std::string(kBraces, '{') + "x", &keys, nullptr));
  ASSERT_EQ(keys.size(), kBraces + 1);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), '{'), static_cast<std::ptrdiff_t>(kBraces));
  EXPECT_EQ(keys.back(), 'x');
}

// The high byte is the scan code and the low byte the character: 'a' gives 0x1E and 0x61. An arrow
// has no character, so its low byte is 0.
TEST(KeyCodes, BiosWords) {
  EXPECT_EQ(BiosKeyWord(kKeyEscape), 0x011B);
  EXPECT_EQ(BiosKeyWord(kKeyEnter), 0x1C0D);
  EXPECT_EQ(BiosKeyWord('a'), 0x1E61);
  EXPECT_EQ(BiosKeyWord(kKeyLeft), 0x4B00);
  EXPECT_EQ(BiosKeyWord(0x2019), 0x1519);  // Ctrl+Y
  EXPECT_EQ(KeyPart(0x1187), 0x187);
  EXPECT_EQ(ModifierPart(0x1187), kModShift);
}

}  // namespace
}  // namespace sim
