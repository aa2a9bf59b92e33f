// Ctrl+Right, Ctrl+Left and Ctrl+K C, U, D on windows of the stand-in.
#include <gtest/gtest.h>

#include "editing_fixture.h"
#include "host/command_result.h"
#include "library_state.h"

using namespace vorkdemo;

namespace {

using vork_test::CrLf;
using namespace editing_test;

// The working bits in the second flag word that must be clear again when a command has ended; one
// left set could change what the next command does.
constexpr uint16_t kPrefixModeBits = kPrefixAdds.bit | kPrefixIsMarker.bit | kBlanksBeforeMarker.bit |
                                     kBlockDuplicateMode.bit | kBlockUncommentMode.bit | kCancelExpansion.bit;

constexpr KeyCode kCtrlI = 0x2009;

class ShiftLines : public EditingFixture {};

TEST_F(ShiftLines, BlockEndsBeforeTheLineHoldingTheSelectionEnd) {
  for (const uint32_t endColumn : {0u, 2u}) {
    Open("l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\n");
    SelectLines(3, 6, endColumn);
    EXPECT_EQ(Send(kCtrlRight), kHandled);
    EXPECT_EQ(Text(), CrLf("l0\nl1\nl2\n\tl3\n\tl4\n\tl5\nl6\nl7\n")) << "end column " << endColumn;
    // The shifted lines stay selected, so the key can be repeated.
    EXPECT_EQ(Selection(), std::make_pair(LineStart(3), LineStart(6)));
    // Adds a second tab, and the two left shifts then take both away. This works only because each
    // pass leaves the same lines selected.
    EXPECT_EQ(Send(kCtrlRight), kHandled);
    EXPECT_EQ(Send(kCtrlLeft), kHandled);
    EXPECT_EQ(Send(kCtrlLeft), kHandled);
    EXPECT_EQ(Text(), CrLf("l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\n"));
    EXPECT_EQ(gLibrary.flags.second & kPrefixModeBits, 0);
    host().CloseWindow(Window().handle());
  }
}

TEST_F(ShiftLines, NothingToShiftPassesTheKeyOn) {
  Open("one\ntwo\n");
  EXPECT_EQ(Send(kCtrlRight), kNotHandled);  // no selection
  EXPECT_EQ(BusyShows(), 0);
  Window().Select(1, 3);                      // within one line
  EXPECT_EQ(Send(kCtrlRight), kNotHandled);
  EXPECT_EQ(Send(kCtrlLeft), kNotHandled);
  EXPECT_EQ(Text(), CrLf("one\ntwo\n"));
}

TEST_F(ShiftLines, BusyIndicatorAroundThePass) {
  Open("a\nb\nc\n");
  SelectLines(0, 2);
  Send(kCtrlRight);
  // Two lines were shifted but the indicator was shown once, so it belongs to the whole pass and
  // not to each line.
  EXPECT_EQ(BusyShows(), 1);
  ASSERT_FALSE(log().popupStates.empty());
  EXPECT_EQ(log().popupStates.back().selector, 1);  // hidden again
}

TEST_F(ShiftLines, LeftTakesAnyBlankAndStopsAtTheFirstLineWithout) {
  Open("\ta\n b\nc\n\td\ne\n");
  SelectLines(0, 4);
  EXPECT_EQ(Send(kCtrlLeft), kHandled);
  // The blank removed need not be the indent character: a tab and a space both go. The pass ends
  // at c, so the tab before d stays although that line is in the block.
  EXPECT_EQ(Text(), CrLf("a\nb\nc\n\td\ne\n"));
  EXPECT_EQ(Selection(), std::make_pair(LineStart(0), LineStart(4)));
}

TEST_F(ShiftLines, UnitOfFourSpaces) {
  VorkCall(kCallIndentChar, ' ');
  VorkCall(kCallIndentStep, 4);
  Open("x\n    y\n");
  SelectLines(0, 2);
  Send(kCtrlRight);
  EXPECT_EQ(Text(), CrLf("    x\n        y\n"));
  Send(kCtrlLeft);
  EXPECT_EQ(Text(), CrLf("x\n    y\n"));

  Open("    a\n   b\n    c\n");
  SelectLines(0, 3);
  Send(kCtrlLeft);
  // Three blanks do not make a unit of four, so the second line ends the pass and the third keeps
  // its indent.
  EXPECT_EQ(Text(), CrLf("a\n   b\n    c\n"));
}

TEST_F(ShiftLines, LineEndsAreNeverRemoved) {
  VorkCall(kCallIndentChar, ' ');
  VorkCall(kCallIndentStep, 4);
  Open("    a\n\n  \n    b\nc\n");
  SelectLines(0, 4);
  Send(kCtrlLeft);
  // The line of two blanks gives up both, and the empty line gives up nothing. Neither ends the
  // pass, so b is still reached.
  EXPECT_EQ(Text(), CrLf("a\n\n\nb\nc\n"));
}

TEST_F(ShiftLines, BareLineFeedLinesKeepTheirLineFeed) {
  OpenWindow("T.PRG", "\ta\n\n\tb\nc");  // LF line ends only: line 1 starts at its line feed
  SelectLines(0, 3);
  Send(kCtrlLeft);
  EXPECT_EQ(Text(), "a\n\nb\nc");
  SelectLines(0, 3);
  Send(kCtrlRight);
  // The tab goes in front of the line feed that makes up the empty line, so the number of lines
  // stays the same.
  EXPECT_EQ(Text(), "\ta\n\t\n\tb\nc");
}

TEST_F(ShiftLines, IndentStepOutsideWhatThePrefixBufferHolds) {
  VorkCall(kCallIndentStep, 0);
  Open("a\nb\n");
  SelectLines(0, 2);
  // A unit of zero characters leaves nothing to add or remove, so the key is passed on just as it
  // is without a selection.
  EXPECT_EQ(Send(kCtrlRight), kNotHandled);
  EXPECT_EQ(Send(kCtrlLeft), kNotHandled);
  EXPECT_EQ(Text(), CrLf("a\nb\n"));

  // Step 8, the unit Ctrl+I indents by, shifts by 8 as well; beyond it the shift stays 8.
  VorkCall(kCallIndentChar, ' ');
  for (const int step : {8, 200}) {
    VorkCall(kCallIndentStep, step);
    Open("IF x\ny\nENDIF\n", "I.PRG");
    SelectLines(1, 2);
    Send(kCtrlRight);
    EXPECT_EQ(Text(), CrLf("IF x\n        y\nENDIF\n")) << "IndentStep " << step;
    if (step == 8) {
      SelectLines(0, 3);
      Send(kCtrlI);
      EXPECT_EQ(Text(), CrLf("IF x\n        y\nENDIF\n"));
    }
    SelectLines(1, 2);
    Send(kCtrlLeft);
    EXPECT_EQ(Text(), CrLf("IF x\ny\nENDIF\n")) << "IndentStep " << step;
    host().CloseWindow(Window().handle());
  }
  // The step is still 200, which is capped at 7 in front of a marker. The first line has more
  // blanks than that, so it counts as having no marker and the pass ends before the second line.
  Open("               *a\n*b\n");  // a marker after many blanks, read within the buffer
  SelectLines(0, 2);
  Send(kCtrlK, {'U'});
  EXPECT_EQ(Text(), CrLf("               *a\n*b\n"));
}

TEST_F(ShiftLines, BlockPastSixteenBitLineNumbersIsLeftAlone) {
  std::string text;
  for (int i = 0; i < 70000; ++i) text += "x\n";
  Open(text);
  const std::string before = Text();
  SelectLines(65530, 65540);
  EXPECT_EQ(Send(kCtrlRight), kNotHandled);
  // Ctrl+K has already read a further key by the time the block is refused, so it reports the key
  // as handled, unlike the shift.
  EXPECT_EQ(Send(kCtrlK, {'C'}), kHandled);
  EXPECT_EQ(Text(), before);  // no line near the top was touched instead
  SelectLines(65530, 65535);
  EXPECT_EQ(Send(kCtrlRight), kHandled);
  EXPECT_EQ(Window().text().LineText(65534), "\tx");
}

class BlockCommandTest : public EditingFixture {};

TEST_F(BlockCommandTest, CommentAndUncommentEitherCase) {
  for (const KeyCode comment : {KeyCode{'C'}, KeyCode{'c'}}) {
    Open("a\nb\nc\n");
    // Selected backwards, so the cursor stands within line 1.
    SetCursor(LineStart(3));
    Window().ExtendSelection(LineStart(1) + 1);
    EXPECT_EQ(Send(kCtrlK, {comment}), kHandled);
    EXPECT_EQ(Text(), CrLf("a\n*b\n*c\n"));
    // The cursor was one character into the line before the command; it goes to the line's start,
    // in front of the new marker.
    EXPECT_EQ(Cursor(), LineStart(1));  // the start of the cursor's line
    SelectLines(1, 3);
    EXPECT_EQ(Send(kCtrlK, {'u'}), kHandled);
    EXPECT_EQ(Text(), CrLf("a\nb\nc\n"));
    EXPECT_EQ(gLibrary.flags.second & kPrefixModeBits, 0);
    host().CloseWindow(Window().handle());
  }
}

TEST_F(BlockCommandTest, UncommentJudgesEachLineAndStopsAtTheFirstWithout) {
  Open("*x\n\t*a\n*b\nx*\n*c\n");
  SelectLines(0, 5);
  Send(kCtrlK, {'U'});
  // The tab before the second marker goes with it. In the fourth line the marker follows text, so
  // the pass ends there and the last line stays commented.
  EXPECT_EQ(Text(), CrLf("x\na\nb\nx*\n*c\n"));
}

TEST_F(BlockCommandTest, DuplicateCommentsAndPutsACopyBelow) {
  Open("top\na\n\tb\nend\n");
  SelectLines(1, 3);
  EXPECT_EQ(Send(kCtrlK, {'D'}), kHandled);
  // The marked lines stay on top and the plain copy comes below. Markers go in front of the
  // existing indent, so the second line reads marker, tab, b.
  EXPECT_EQ(Text(), CrLf("top\n*a\n*\tb\na\n\tb\nend\n"));
  EXPECT_EQ(Cursor(), LineStart(3));
  EXPECT_EQ(gLibrary.flags.second & kPrefixModeBits, 0);
}

TEST_F(BlockCommandTest, WithinOneLine) {
  Open("abcdef\nx\n");
  Window().Select(2, 4);
  Send(kCtrlK, {'C'});
  EXPECT_EQ(Text(), CrLf("abcdef\nx\n"));
  EXPECT_EQ(Cursor(), 0u);
  Window().Select(2, 4);
  Send(kCtrlK, {'U'});
  EXPECT_EQ(Text(), CrLf("abcdef\nx\n"));
  EXPECT_EQ(Cursor(), 0u);
  Window().Select(2, 4);
  Send(kCtrlK, {'D'});
  // Duplicating part of a line adds no marker; the two selected letters are put in at the line's
  // start. Commenting and uncommenting above leave the text alone and only move the cursor.
  EXPECT_EQ(Text(), CrLf("cdabcdef\nx\n"));
  EXPECT_EQ(Cursor(), 0u);
}

TEST_F(BlockCommandTest, DuplicateOfMoreThanTheClipboardTakesDoesNothing) {
  std::string text;
  for (int i = 0; i < 7000; ++i) text += "123456789\n";  // 77,000 bytes with CR LF
  Open(text);
  const std::string before = Text();
  // If the copy fails, this old content is still on the clipboard and must not be pasted as if it
  // were the block. The lines must not be commented either.
  host().clipboard() = "stale";
  SelectLines(0, 7000);
  EXPECT_EQ(Send(kCtrlK, {'D'}), kHandled);
  EXPECT_EQ(Text(), before);
}

TEST_F(BlockCommandTest, OtherKeyOrNoSelectionDoesNothingButIsConsumed) {
  Open("a\nb\n");
  SelectLines(0, 2);
  SetFlag(kCancelExpansion);
  EXPECT_EQ(Send(kCtrlK, {'X'}), kHandled);
  EXPECT_EQ(Text(), CrLf("a\nb\n"));
  // The flag is cleared even though the key chose no command, so it cannot cancel a later
  // expansion.
  EXPECT_FALSE(TestFlag(kCancelExpansion));
  EXPECT_EQ(host().queuedKeyCount(), 0u);
  SetCursor(LineStart(1));
  EXPECT_EQ(Send(kCtrlK, {'C'}), kHandled);
  EXPECT_EQ(Text(), CrLf("a\nb\n"));
  EXPECT_EQ(Cursor(), LineStart(1));
}

TEST_F(BlockCommandTest, HotKeysThroughTheEventLoop) {
  Open("a\nb\nc\n");
  SelectLines(0, 2);
  Type("{CTRL+RIGHTARROW}{CTRL+K}c");
  // The marker stands before the tab because the shift ran first. Both commands act on the same
  // two lines, so the selection has to survive the first one.
  EXPECT_EQ(Text(), CrLf("*\ta\n*\tb\nc\n"));
}

}  // namespace
