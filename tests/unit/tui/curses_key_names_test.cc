/*
 * Checks how the names curses gives its keys, both the KEY_ names and the terminfo ones such as
 * kLFT5, turn into input events. One table covers names that become key codes, and a second test
 * covers resize, mouse and names that yield nothing.
 */
#include "tui/curses_key_names.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

TEST(CursesKeyNames, NamesBecomeKeyCodes) {
  // Function keys are numbered in blocks of twelve per modifier: KEY_F(23) is 12 + 11, Shift+F11,
  // and KEY_F(36) is 24 + 12, Ctrl+F12.
  const struct {
    const char *name;
    KeyCode expected;
  } cases[] = {
      {"KEY_LEFT", 0x014B},   {"KEY_SLEFT", 0x114B}, {"KEY_F(2)", 0x013C},  {"KEY_F(11)", 0x0185},
      {"KEY_F(23)", 0x1187},  {"KEY_F(24)", 0x1188}, {"KEY_F(35)", 0x2189}, {"KEY_F(36)", 0x218A},
      {"KEY_F(27)", 0x2160},  {"KEY_F(49)", 0x4168}, {"kLFT5", 0x2173},     {"kRIT5", 0x2174},
      {"kLFT", 0x114B},       {"kDC5", 0x2193},      {"KEY_BTAB", 0x110F},  {"KEY_BACKSPACE", 0x0008},
      {"KEY_DC", 0x0153},     {"KEY_NPAGE", 0x0151},
  };
  for (const auto &c : cases) {
    const InputEvent e = EventOfCursesKeyName(c.name);
    EXPECT_EQ(e.kind, InputKind::Key) << c.name;
    EXPECT_EQ(e.key, c.expected) << c.name;
  }
}

TEST(CursesKeyNames, ResizeMouseAndUnknownNames) {
  EXPECT_EQ(EventOfCursesKeyName("KEY_RESIZE").kind, InputKind::Resize);
  EXPECT_EQ(EventOfCursesKeyName("KEY_MOUSE").kind, InputKind::CursesMouse);
  // kLFTx has a letter where kLFT5 has its modifier digit, so it must not pass for a plain Left.
  for (const char *name : {"KEY_B2", "KEY_F(73)", "KEY_F(0)", "kLFTx", "kxIN"}) {
    EXPECT_EQ(EventOfCursesKeyName(name).kind, InputKind::Nothing) << name;
  }
}

}  // namespace
}  // namespace tui
