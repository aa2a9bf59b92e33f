// DeleteLine, CaptureLine and the two case commands, run by their keys.
#include <gtest/gtest.h>

#include <string>

#include "editing/case_commands.h"
#include "unit/host/in_process_library.h"

namespace vork_test {
namespace {

constexpr KeyCode kCtrlY = 0x2019;
constexpr KeyCode kCtrlF3 = 0x2160;
constexpr KeyCode kCtrlL = 0x200C;
constexpr KeyCode kCtrlU = 0x2015;

class LineCommands : public BothBuilds {
 protected:
  std::string LineBuffer(size_t n) { return std::string(gLibrary.settings.chunk.text, n); }
};

TEST_P(LineCommands, DeleteLineRemovesTheLineAndItsEnd) {
  struct Case {
    std::string text;
    TextPos cursor;
    std::string left;
    TextPos cursorAfter;
  };
  const Case cases[] = {
      {"one\r\ntwo\r\nthree\r\n", 7, "one\r\nthree\r\n", 5},
      {"one\r\ntwo\r\nlast", 12, "one\r\ntwo\r\n", 10},  // last line: up to the end of text
      {"one\r\n", 5, "one\r\n", 5},                        // the empty line after the last line end
      {"a\nb\nc", 2, "a\nc", 2},
  };
  for (const Case &c : cases) {
    lib.OpenServed("A.PRG", c.text);
    lib.host.FrontWindow()->MoveCursor(c.cursor);
    lib.host.PressKey(kCtrlY);
    EXPECT_EQ(lib.FrontText(), c.left) << c.text;
    EXPECT_EQ(lib.host.FrontWindow()->cursor(), c.cursorAfter) << c.text;
  }
}

TEST_P(LineCommands, CaptureLineCopiesTheLineAndPassesTheKeyOn) {
  const WindowHandle w = lib.OpenServed("A.PRG", "x\r\nUSE\r\n\r\nz");
  lib.host.Window(w)->MoveCursor(4);
  HostEvent e{};
  e.kind = kEventKey;
  e.key = kCtrlF3 & 0x0FFF;
  e.modifiers = kModCtrl;
  EXPECT_EQ(lib.host.SendEvent(w, e), 0);  // FoxPro still sees Ctrl+F3
  EXPECT_EQ(LineBuffer(5), "USE\r\n");
  EXPECT_EQ(gLibrary.host.savedPos, 3u);
  lib.host.Window(w)->MoveCursor(8);  // an empty line keeps the buffer
  lib.host.PressKey(kCtrlF3);
  EXPECT_EQ(LineBuffer(5), "USE\r\n");
  lib.host.Window(w)->MoveCursor(10);  // a last line of one character without a line end
  lib.host.PressKey(kCtrlF3);
  EXPECT_EQ(LineBuffer(5), "zSE\r\n");
}

TEST_P(LineCommands, LongLineKeepsItsFirst1024Characters) {
  const std::string line(3000, 'k');
  lib.OpenServed("A.PRG", "a\r\n" + line + "\r\n");
  gLibrary.settings.chunk.text[kLineBufferSize] = 0;
  lib.host.FrontWindow()->MoveCursor(2000);
  lib.host.PressKey(kCtrlF3);
  EXPECT_EQ(LineBuffer(kLineBufferSize), line.substr(0, kLineBufferSize));
  EXPECT_EQ(gLibrary.settings.chunk.text[kLineBufferSize], 0);
}

VORK_BOTH_BUILDS(LineCommands);

class CaseCommands : public BothBuilds {
 protected:
  void SelectAndPress(TextPos start, TextPos end, KeyCode key) {
    lib.host.FrontWindow()->Select(start, end);
    lib.host.PressKey(key);
  }
};

TEST_P(CaseCommands, ChangeOnlyTheSelectedLetters) {
  lib.OpenServed("A.PRG", "Keep \xE4z9 Mixed\r\nSecond LINE\r\nend");
  SelectAndPress(5, 28, kCtrlU);
  EXPECT_EQ(lib.FrontText(), "Keep \xE4Z9 MIXED\r\nSECOND LINE\r\nend");
  EXPECT_FALSE(lib.host.FrontWindow()->HasSelection());
  EXPECT_EQ(lib.host.FrontWindow()->cursor(), 28u);
  SelectAndPress(0, 28, kCtrlL);
  EXPECT_EQ(lib.FrontText(), "keep \xE4z9 mixed\r\nsecond line\r\nend");
}

TEST_P(CaseCommands, BusyIndicatorIsShownThenHiddenAndTheBlockFreed) {
  lib.OpenServed("A.PRG", "abc");
  const size_t liveBefore = lib.host.memory().LiveCount();
  auto &states = lib.host.log().popupStates;
  states.clear();
  SelectAndPress(0, 3, kCtrlU);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].selector, 0);
  EXPECT_EQ(states[1].selector, 1);
  EXPECT_EQ(lib.host.memory().LiveCount(), liveBefore);
}

TEST_P(CaseCommands, NothingChangesWithoutSelectionOrMemory) {
  lib.OpenServed("A.PRG", "abc");
  lib.host.FrontWindow()->MoveCursor(1);
  lib.host.PressKey(kCtrlU);
  EXPECT_EQ(lib.FrontText(), "abc");
  lib.host.memory().SetLimit(0);
  SelectAndPress(0, 3, kCtrlU);
  EXPECT_EQ(lib.FrontText(), "abc");
  EXPECT_EQ(lib.host.FrontWindow()->SelectionEnd(), 3u);
}

TEST_P(CaseCommands, SelectionsOf64KAreRefusedAndJustBelowConverted) {
  lib.OpenServed("A.PRG", std::string(65536, 'q'));
  SelectAndPress(0, 65536, kCtrlU);
  EXPECT_EQ(lib.FrontText(), std::string(65536, 'q'));
  SelectAndPress(1, 65536, kCtrlU);  // 65,535 bytes: the block cannot be rounded up
  EXPECT_EQ(lib.FrontText(), "q" + std::string(65535, 'Q'));
}

VORK_BOTH_BUILDS(CaseCommands);

TEST(CaseBlockSize, RoundsDownAndAddsOneGrain) {
  EXPECT_EQ(CaseBlockSize(1), 16);
  EXPECT_EQ(CaseBlockSize(15), 16);
  EXPECT_EQ(CaseBlockSize(16), 32);
  EXPECT_EQ(CaseBlockSize(65519), 65520);
  EXPECT_EQ(CaseBlockSize(65520), 65535);
  EXPECT_EQ(CaseBlockSize(65535), 65535);
}

}  // namespace
}  // namespace vork_test
