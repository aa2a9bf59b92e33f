// Settings routines that need no host: the autosave tick formula and the
// rewrite of the captured line for VORKCALL 32.
#include <gtest/gtest.h>

#include <string>

#include "library_state.h"
#include "settings/autosave_interval.h"
#include "settings/cursor_line.h"

using namespace vorkdemo;

namespace {

TEST(AutosaveInterval, MinutesBecomeTicks) {
  struct Case {
    uint16_t minutes;
    uint16_t keptMinutes;
    uint16_t ticks;
  };
  const Case cases[] = {{75, 60, 65526}, {60, 60, 65526}, {59, 59, 64451}, {5, 5, 5462},
                        {1, 1, 1092},    {0, 0, 0},       {0xFFFF, 60, 65526}};  // -1 counts as 60 or more
  for (const Case &c : cases) {
    ResetLibraryState();
    SetAutosaveMinutes(c.minutes);
    EXPECT_EQ(gLibrary.settings.autosaveMinutes, c.keptMinutes) << c.minutes;
    EXPECT_EQ(gLibrary.settings.autosaveTicks, c.ticks) << c.minutes;
  }
}

TEST(AutosaveInterval, DefaultsHoldUntilFirstSet) {
  ResetLibraryState();
  EXPECT_EQ(gLibrary.settings.autosaveMinutes, 5);
  EXPECT_EQ(gLibrary.settings.autosaveTicks, 5400);
}

std::string Rewritten(std::string buffer) {
  buffer.resize(kLineBufferSize + 1, '\0');
  return CursorLineText(buffer.data());
}

TEST(CursorLineText, KeepsOnePrintableLine) {
  EXPECT_EQ(Rewritten("USE x\r\nSKIP\r\n"), "USE x");
  EXPECT_EQ(Rewritten("\tIF a\x01 b\r\n"), "IF a b");       // control bytes left out
  EXPECT_EQ(Rewritten("abc\ndef\r\n"), "abcdef");           // a lone LF is left out too
  EXPECT_EQ(Rewritten(std::string(100, 'x')), std::string(80, 'x'));
  EXPECT_EQ(Rewritten(std::string(79, '\t') + "yz"), "y");  // 80 bytes scanned, not 80 kept
  EXPECT_EQ(Rewritten(std::string("ab\0stale", 8)), "ab");  // the terminator ends the text
  EXPECT_EQ(Rewritten(""), "");
}

}  // namespace
