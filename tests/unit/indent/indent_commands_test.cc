// Ctrl+I and Ctrl+S on windows of the stand-in, the library hosted in-process,
// for both bindings.
#include <string>

#include <gtest/gtest.h>

#include "engine_driver.h"
#include "library_state.h"
#include "sim/key_code.h"
#include "support/library_fixture.h"

using namespace vorkdemo;

namespace {

using vork_test::CrLf;

constexpr KeyCode kCtrlI = 0x2009;
constexpr KeyCode kCtrlS = 0x2013;
constexpr int32_t kCallIndentChar = 11;
constexpr int32_t kCallIndentStep = 12;
constexpr int32_t kCallDropBlankLines = 35;

class IndentCommandsTest : public vork_test::BothBindings {
 protected:
  // The base fixture comes first and the library is switched on before the settings are made, so
  // each test starts with two spaces a level.
  void SetUp() override {
    BothBindings::SetUp();
    SwitchOn();
    // Two spaces a level reads better in expectations than a TAB.
    VorkCall(kCallIndentChar, static_cast<int32_t>(' '));
    VorkCall(kCallIndentStep, 2);
  }

  // Opens a window on the text (LF written, CR LF stored).
  sim::EditorWindow &Open(const std::string &text, const std::string &name = "T.PRG") {
    window_ = OpenWindow(name, CrLf(text));
    return Window();
  }
  // Lines count from 0 in the text as it is now, so a position taken before a key press may be
  // wrong after it. The line must exist: past the last line feed, npos + 1 wraps to 0 and the
  // search starts over.
  TextPos LineStart(uint32_t line) {
    const std::string text = Text();
    size_t pos = 0;
    for (uint32_t i = 0; i < line; ++i) pos = text.find('\n', pos) + 1;
    return static_cast<TextPos>(pos);
  }

  WindowHandle window_ = 0;
};

TEST_P(IndentCommandsTest, WholeTextButItsLastLineAndCursorToItsLineStart) {
  Open("IF a\nx = 1\nIF b\ny\nENDIF\nENDIF\n   last");
  Window().MoveCursor(LineStart(3) + 1);
  Press(kCtrlI);
  EXPECT_EQ(Text(), CrLf("IF a\n  x = 1\n  IF b\n    y\n  ENDIF\nENDIF\n   last"));
  EXPECT_EQ(Window().cursor(), LineStart(3));
  EXPECT_FALSE(Window().HasSelection());
}

TEST_P(IndentCommandsTest, SelectionOfSeveralLinesStartsAtLevelZero) {
  const std::string text = "IF a\nIF b\nx\n IF c\ny\n ENDIF\n  z\nENDIF\nENDIF\n";
  const std::string expected = "IF a\nIF b\nx\nIF c\n  y\nENDIF\nz\nENDIF\nENDIF\n";
  for (const uint32_t endOffset : {0, 3}) {
    Open(text);
    Window().Select(LineStart(3), LineStart(7) + endOffset);
    Press(kCtrlI);
    EXPECT_EQ(Text(), CrLf(expected)) << "selection ends " << endOffset << " into line 7";
    EXPECT_EQ(Window().cursor(), LineStart(7));
    host().CloseWindow(window_);
  }
}

TEST_P(IndentCommandsTest, SelectionInsideOneLineCountsAsNone) {
  Open("IF a\nx\nENDIF\n");
  // Were this one-character selection taken as the range, "x" would start at level zero. Its two
  // blanks show that the whole text was run.
  Window().Select(LineStart(1), LineStart(1) + 1);
  Press(kCtrlI);
  EXPECT_EQ(Text(), CrLf("IF a\n  x\nENDIF\n"));
}

TEST_P(IndentCommandsTest, LongTextGoesInChunksKeepingEveryLineEnd) {
  std::string text = "PROCEDURE p\nIF a\nDO WHILE b\n";
  // The first 17 characters are "PROCEDURE p" and "IF a" with their line feeds (12 + 5), which
  // stay at column 0.
  std::string expected = text.substr(0, 17) + "  DO WHILE b\n";
  for (int i = 0; i < 200; ++i) {
    text += "x = x + " + std::to_string(i) + "\n";
    expected += "    x = x + " + std::to_string(i) + "\n";
  }
  text += "ENDDO\nENDIF\n";
  expected += "  ENDDO\nENDIF\n";
  // More than 2000 characters cannot fit in one chunk of 768, so the levels must survive several
  // chunk borders.
  ASSERT_GT(text.size(), 2000u);
  Open(text);
  Press(kCtrlI);
  EXPECT_EQ(Text(), CrLf(expected));
}

TEST_P(IndentCommandsTest, TextAlreadyIndentedIsLeftUnmodified) {
  std::string text = "IF a\n";
  for (int i = 0; i < 300; ++i) text += "  x = 1\n";
  Open(text + "ENDIF\n");
  Press(kCtrlI);
  // Text that comes out the same must not mark the window as changed. In the second window only
  // the last line is wrong, and that is enough to set it.
  EXPECT_EQ(Window().modified(), 0);
  Open(text + "  ENDIF\n", "U.PRG");
  Press(kCtrlI);
  EXPECT_EQ(Text(), CrLf(text + "ENDIF\n"));
  EXPECT_EQ(Window().modified(), 1);
}

TEST_P(IndentCommandsTest, MarksTheProcedureListOutOfDate) {
  Open("IF a\nx\nENDIF\n");
  SetFlag(kProcListValid);
  Press(kCtrlI);
  EXPECT_FALSE(TestFlag(kProcListValid));
}

TEST_P(IndentCommandsTest, EscBetweenChunksStopsOtherKeysWaitForTheHost) {
  std::string text = "IF a\n";
  for (int i = 0; i < 400; ++i) text += "x = 1\n";
  text += "ENDIF\n";
  Open(text);
  Window().MoveCursor(LineStart(2));
  const KeyCode keys[] = {kCtrlI, sim::kKeyEscape};
  host().PressKeys(keys);
  const std::string after = Text();
  EXPECT_EQ(after.substr(0, 15), CrLf("IF a\n  x = 1\n"));
  EXPECT_TRUE(after.ends_with(CrLf("\nx = 1\nx = 1\nENDIF\n")));
  EXPECT_EQ(Window().cursor(), LineStart(2));

  const KeyCode typed[] = {kCtrlI, 'q'};
  host().PressKeys(typed);
  EXPECT_TRUE(Text().ends_with(CrLf("\n  x = 1\n  x = 1\nENDIF\n")));
  EXPECT_EQ(Text().substr(LineStart(2), 4), "q  x");
}

TEST_P(IndentCommandsTest, DroppedBlankLinesMoveTheStopLineUp) {
  // Enough blank lines for several chunks: the run must still end where the
  // selection ended, not as many lines further on as were dropped.
  constexpr uint32_t kBlankLines = 500;
  VorkCall(kCallDropBlankLines, true);
  Open("IF a\n" + std::string(kBlankLines, '\n') + "x\nENDIF\n   y\n   z\n");
  Window().Select(0, LineStart(kBlankLines + 3));
  Press(kCtrlI);
  EXPECT_EQ(Text(), CrLf("IF a\n  x\nENDIF\n   y\n   z\n"));
}

TEST_P(IndentCommandsTest, LineLongerThanTheBufferIsLeftAsItIs) {
  const std::string longLine = "   " + std::string(3000, 'w');
  Open("IF a\n" + longLine + "\nx\nENDIF\n");
  // The long line keeps its own three blanks, yet the level opened by the IF before it still
  // applies to the "x" after it.
  Press(kCtrlI);
  EXPECT_EQ(Text(), CrLf("IF a\n" + longLine + "\n  x\nENDIF\n"));
}

TEST_P(IndentCommandsTest, LineFeedAsIndentCharCountsItsFillAsLines) {
  // The fill's line feeds are lines to the host: a long line in the chunk after
  // them must still be found where it starts, and the lines after it taken.
  const std::string longLine(800, 'w');
  for (const int32_t step : {1, 3}) {
    // Character 10 is the line feed, so one level of indentation becomes step line feeds: at step
    // 3, three of them stand before "x".
    VorkCall(kCallIndentChar, 10);
    VorkCall(kCallIndentStep, step);
    Open("IF a\nx\n" + longLine + "\ny\nENDIF\nz\n");
    Press(kCtrlI);
    // The expected text spells out its CR LFs, because the line feeds of the fill must stay bare.
    const std::string fill(static_cast<size_t>(step), '\n');
    // The long line is no line to tokenize: it stays as it stands.
    EXPECT_EQ(Text(), "IF a\r\n" + fill + "x\r\n" + longLine + "\r\n" + fill + "y\r\nENDIF\r\nz\r\n")
        << "step " << step;
  }
}

TEST_P(IndentCommandsTest, NulBytesPartWordsAndStayInTheText) {
  using namespace std::string_literals;
  // The s suffix keeps the whole literal; as a C string it would end at its first NUL. "IF\0b"
  // must count as IF followed by b, which puts "x" two levels deep.
  Open("\0IF a\nIF\0b\nx\n \0ENDIF\nENDIF\n"s);
  Press(kCtrlI);
  EXPECT_EQ(Text(), CrLf("\0IF a\n  IF\0b\n    x\n  \0ENDIF\nENDIF\n"s));
}

TEST_P(IndentCommandsTest, LoneCrIsACharacterOfItsLine) {
  // As the procedure list counts lines: the IF after the CR opens nothing.
  Open("IF a\rIF b\nx\nENDIF\ny\n");
  Press(kCtrlI);
  EXPECT_EQ(Text(), CrLf("IF a\rIF b\n  x\nENDIF\ny\n"));
}

TEST_P(IndentCommandsTest, NoLineToTakeLeavesTheLineBufferEmpty) {
  constexpr int32_t kCallLineBuffer = 43;
  for (const char *text : {"", "IF a"}) {
    // Old content is planted first, so an empty buffer afterwards proves it was cleared. Neither
    // text has a complete line: "IF a" lacks its line end.
    VorkCall(kCallLineBuffer, "stale");
    Open(text);
    Press(kCtrlI);
    EXPECT_EQ(VorkCall(kCallLineBuffer).text, "") << '"' << text << '"';
    EXPECT_EQ(Text(), text);
  }
}

TEST_P(IndentCommandsTest, SelectStructureSelectsAndJumpsBetweenEnds) {
  const std::string original = "x = 0\nIF a\nDO CASE\nCASE b\nENDCASE\nENDIF\ny\n";
  Open(original);
  Window().MoveCursor(LineStart(1) + 2);
  Press(kCtrlS);
  EXPECT_EQ(Window().SelectionStart(), LineStart(1));
  EXPECT_EQ(Window().SelectionEnd(), LineStart(6));
  EXPECT_EQ(Text(), CrLf(original));

  // With the cursor at the start of the range just found, the key jumps to the closing line, and
  // pressed again it jumps back.
  Window().MoveCursor(LineStart(1));
  Press(kCtrlS);
  EXPECT_EQ(Window().cursor(), LineStart(5));
  EXPECT_FALSE(Window().HasSelection());
  Press(kCtrlS);
  EXPECT_EQ(Window().cursor(), LineStart(1));

  Window().MoveCursor(LineStart(2));
  Press(kCtrlS);
  EXPECT_EQ(Window().SelectionStart(), LineStart(2));
  EXPECT_EQ(Window().SelectionEnd(), LineStart(5));
}

TEST_P(IndentCommandsTest, SelectStructureFromPlainLineRunsToTheNextStructure) {
  Open("a = 1\nb = 2\nIF a\nx\nENDIF\nc\n");
  Window().MoveCursor(LineStart(1));
  Press(kCtrlS);
  EXPECT_EQ(Window().SelectionStart(), LineStart(1));
  EXPECT_EQ(Window().SelectionEnd(), LineStart(5));
}

TEST_P(IndentCommandsTest, ActivationResetsTheRangeAndNothingClosingSelectsNothing) {
  Open("a\nIF a\nx\nENDIF\n", "A.PRG");
  Window().MoveCursor(LineStart(1));
  Press(kCtrlS);
  EXPECT_EQ(Window().SelectionEnd(), LineStart(4));

  Open("IF a\nx\nIF b\ny\n", "B.PRG");
  Window().MoveCursor(LineStart(0));
  Press(kCtrlS);  // the range is 0 to 0 after the switch: a jump to line 0
  EXPECT_EQ(Window().cursor(), 0u);
  EXPECT_FALSE(Window().HasSelection());

  // "IF b" has no closer, so nothing is selected and the cursor stays where it was.
  Window().MoveCursor(LineStart(2));
  Press(kCtrlS);
  EXPECT_FALSE(Window().HasSelection());
  EXPECT_EQ(Window().cursor(), LineStart(2));
}

TEST_P(IndentCommandsTest, LineNumbersPastSixteenBitsStayRight) {
  // Above 65535 on purpose: a line number kept in sixteen bits would turn 66000 into 464, and the
  // key would act on the wrong lines.
  constexpr uint32_t kLeadingLines = 66000;
  std::string text;
  for (uint32_t i = 0; i < kLeadingLines; ++i) text += "x\n";
  Open(text + "IF a\ny\nENDIF\nz\n");
  Press(kCtrlI);
  EXPECT_TRUE(Text().ends_with(CrLf("\nx\nIF a\n  y\nENDIF\nz\n")));

  Window().MoveCursor(LineStart(kLeadingLines));
  Press(kCtrlS);
  EXPECT_EQ(Window().SelectionStart(), LineStart(kLeadingLines));
  EXPECT_EQ(Window().SelectionEnd(), LineStart(kLeadingLines + 3));
}

INSTANTIATE_TEST_SUITE_P(All, IndentCommandsTest, vork_test::kBothBindings, vork_test::BindingName);

}  // namespace
