// Faults the fuzzers, the fault runs and the random session found, each held
// by the smallest case that shows it (most show only under the sanitizers).
#include <gtest/gtest.h>

#include <string>

#include "support/library_fixture.h"

namespace {

class Findings : public vork_test::LibraryFixture {};

// Shift+F12 with the cursor past the end of its line's text took a name from
// no address at all.
TEST_F(Findings, PeekWithTheCursorAtTheEndOfALastLine) {
  SwitchOn();
  OpenWindow("A.PRG", "PROCEDURE Calc\r\nRETURN\r\nDO Calc");
  SetCursor(sim::LineColumn{2, 7});
  Type("{SHIFT+F12}");
  EXPECT_EQ(Text(), "PROCEDURE Calc\r\nRETURN\r\nDO Calc");
}

// An abbreviation table loaded while switched off outlived the release of
// the library: its block was never freed.
TEST_F(Findings, ReleaseFreesATableLoadedWhileOff) {
  WriteFile("A.EXP", "~IFE IF ^~");
  VorkCall(2, "A.EXP");
  ASSERT_NE(memory().LiveCount(), 0u);
  host().ReleaseLibrary();
  EXPECT_EQ(memory().LiveCount(), 0u);
}

// VORKOFF while off freed that table too, so a later VORKON expanded nothing.
TEST_F(Findings, SwitchOffWhileOffKeepsATableLoadedWhileOff) {
  WriteFile("A.EXP", "~IFE IF ^~");
  VorkCall(2, "A.EXP");
  VorkCall(13, true);  // expansion on Space
  EXPECT_EQ(SwitchOff(), sim::FoxValue::Bool(false));
  SwitchOn();
  OpenWindow("A.PRG", "");
  Type("ife ");
  EXPECT_EQ(Text(), "IF ^");
}

}  // namespace
