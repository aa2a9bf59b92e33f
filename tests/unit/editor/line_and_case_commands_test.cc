// DeleteLine, CaptureLine and the two case commands, run by their keys.
#include <gtest/gtest.h>

#include <string>

#include "editing/case_commands.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

// Presses the keys of the line and case commands in a simulated editor and compares text, cursor
// and selection afterwards. CaptureLine leaves its line in the buffer at
// gLibrary.settings.chunk.text, which the tests read directly. The case commands work through a
// memory block, so their tests also cover a failed request, the freeing of the block and
// selections near 64K. Both fixtures are instantiated through VORK_BOTH_BINDINGS.
constexpr KeyCode kCtrlY = 0x2019;
constexpr KeyCode kCtrlF3 = 0x2160;
constexpr KeyCode kCtrlL = 0x200C;
constexpr KeyCode kCtrlU = 0x2015;

class LineCommands : public Foundation {
 protected:
  // Takes exactly n bytes and does not stop at a zero, so tests can see the terminator and what
  // lies behind it.
  std::string LineBuffer(size_t n) { return std::string(gLibrary.settings.chunk.text, n); }
};

TEST_P(LineCommands, DeleteLineRemovesTheLineAndItsEnd) {
  struct Case {
    std::string text;
    TextPos cursor;
    std::string left;
    TextPos cursorAfter;
  };
  // The cursor ends at the start of the removed line: in the first row 7 lies inside "two", which
  // starts at 5. A bare \n counts as a line end as well.
  const Case cases[] = {
      {"one\r\ntwo\r\nthree\r\n", 7, "one\r\nthree\r\n", 5},
      {"one\r\ntwo\r\nlast", 12, "one\r\ntwo\r\n", 10},  // last line: up to the end of text
      {"one\r\n", 5, "one\r\n", 5},                        // the empty line after the last line end
      {"a\nb\nc", 2, "a\nc", 2},
  };
  for (const Case &c : cases) {
    OpenServed("A.PRG", c.text);
    Window().MoveCursor(c.cursor);
    host().PressKey(kCtrlY);
    EXPECT_EQ(Text(), c.left) << c.text;
    EXPECT_EQ(Window().cursor(), c.cursorAfter) << c.text;
  }
}

TEST_P(LineCommands, CaptureLineCopiesTheLineAndPassesTheKeyOn) {
  const WindowHandle w = OpenServed("A.PRG", "x\r\nUSE\r\n\r\nz");
  Window(w).MoveCursor(4);
  HostEvent e{};
  e.kind = kEventKey;
  // The event carries the key without its modifier bits, 0x160, and Ctrl separately in modifiers.
  // SendEvent is used here because its result shows whether the key was consumed.
  e.key = kCtrlF3 & 0x0FFF;
  e.modifiers = kModCtrl;
  EXPECT_EQ(host().SendEvent(w, e), 0);  // FoxPro still sees Ctrl+F3
  EXPECT_EQ(LineBuffer(5), "USE\r\n");
  EXPECT_EQ(gLibrary.host.savedPos, 3u);
  Window(w).MoveCursor(8);  // an empty line keeps the buffer
  host().PressKey(kCtrlF3);
  EXPECT_EQ(LineBuffer(5), "USE\r\n");
  Window(w).MoveCursor(10);  // a last line of one character without a line end
  host().PressKey(kCtrlF3);
  EXPECT_EQ(LineBuffer(2), std::string("z\0", 2));  // ended, so no reader runs on into "SE"
}

TEST_P(LineCommands, LastLineWithoutLineEndIsReportedAlone) {
  OpenServed("A.PRG", "a long first line\r\nabc");
  EXPECT_EQ(VorkCall(32).text, "a long first line");
  // The last line starts at 19. The longer line reported before it would show behind "abc" if the
  // end were not marked.
  Window().MoveCursor(20);
  EXPECT_EQ(VorkCall(32).text, "abc");
}

TEST_P(LineCommands, LongLineKeepsItsFirst1024Characters) {
  const std::string line(3000, 'k');
  OpenServed("A.PRG", "a\r\n" + line + "\r\n");
  // Zero is planted just behind the allowed range; a copy that ran one byte too far would leave a
  // 'k' there.
  gLibrary.settings.chunk.text[kLineBufferSize] = 0;
  // The cursor is 1997 characters into the line, beyond what is kept, yet the capture still begins
  // at the line's start.
  Window().MoveCursor(2000);
  host().PressKey(kCtrlF3);
  EXPECT_EQ(LineBuffer(kLineBufferSize), line.substr(0, kLineBufferSize));
  EXPECT_EQ(gLibrary.settings.chunk.text[kLineBufferSize], 0);
}

VORK_BOTH_BINDINGS(LineCommands);

class CaseCommands : public Foundation {
 protected:
  void SelectAndPress(TextPos start, TextPos end, KeyCode key) {
    Window().Select(start, end);
    host().PressKey(key);
  }
};

TEST_P(CaseCommands, ChangeOnlyTheSelectedLetters) {
  OpenServed("A.PRG", "Keep \xE4z9 Mixed\r\nSecond LINE\r\nend");
  // The range leaves out "Keep " and ends at 28, between the \r and \n of the second line. The
  // byte \xE4 is no ASCII letter and stays.
  SelectAndPress(5, 28, kCtrlU);
  EXPECT_EQ(Text(), "Keep \xE4Z9 MIXED\r\nSECOND LINE\r\nend");
  EXPECT_FALSE(Window().HasSelection());
  EXPECT_EQ(Window().cursor(), 28u);
  SelectAndPress(0, 28, kCtrlL);
  EXPECT_EQ(Text(), "keep \xE4z9 mixed\r\nsecond line\r\nend");
}

TEST_P(CaseCommands, BusyIndicatorIsShownThenHiddenAndTheBlockFreed) {
  OpenServed("A.PRG", "abc");
  // The library holds blocks of its own, so the count is compared with this one and not with zero.
  const size_t liveBefore = host().memory().LiveCount();
  auto &states = host().log().popupStates;
  states.clear();
  SelectAndPress(0, 3, kCtrlU);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].selector, 0);
  EXPECT_EQ(states[1].selector, 1);
  EXPECT_EQ(host().memory().LiveCount(), liveBefore);
}

TEST_P(CaseCommands, NothingChangesWithoutSelectionOrMemory) {
  OpenServed("A.PRG", "abc");
  Window().MoveCursor(1);
  host().PressKey(kCtrlU);
  EXPECT_EQ(Text(), "abc");
  host().memory().SetLimit(0);
  SelectAndPress(0, 3, kCtrlU);
  EXPECT_EQ(Text(), "abc");
  // Without a block the selection stays, whereas a successful conversion removes it.
  EXPECT_EQ(Window().SelectionEnd(), 3u);
}

TEST_P(CaseCommands, SelectionsOf64KAreRefusedAndJustBelowConverted) {
  OpenServed("A.PRG", std::string(65536, 'q'));
  SelectAndPress(0, 65536, kCtrlU);
  EXPECT_EQ(Text(), std::string(65536, 'q'));
  SelectAndPress(1, 65536, kCtrlU);  // 65,535 bytes: the block cannot be rounded up
  EXPECT_EQ(Text(), "q" + std::string(65535, 'Q'));
}

VORK_BOTH_BINDINGS(CaseCommands);

TEST(CaseBlockSize, RoundsDownAndAddsOneGrain) {
  EXPECT_EQ(CaseBlockSize(1), 16);
  EXPECT_EQ(CaseBlockSize(15), 16);
  EXPECT_EQ(CaseBlockSize(16), 32);
  EXPECT_EQ(CaseBlockSize(65519), 65520);
  // 65520 + 16 = 65536 does not fit 16 bits, so the size is capped at 65535; 65519 still rounds to
  // 65504 + 16 = 65520.
  EXPECT_EQ(CaseBlockSize(65520), 65535);
  EXPECT_EQ(CaseBlockSize(65535), 65535);
}

}  // namespace
}  // namespace vork_test
