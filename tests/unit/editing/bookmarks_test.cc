// Ctrl+B D n marks the cursor line, Ctrl+B J n jumps there and back.
#include <gtest/gtest.h>

#include <string>

#include "editing_fixture.h"
#include "editor/served_window_list.h"
#include "host/command_result.h"
#include "library_state.h"

using namespace vorkdemo;

namespace {

using namespace editing_test;

// Lines are counted from 0, so the text of each line names its own number.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

class Bookmarks : public EditingFixture {
 protected:
  void GoTo(uint32_t line) { SetCursor(LineStart(line)); }
};

TEST_F(Bookmarks, RepeatedJumpAlternatesWithTheLineItCameFrom) {
  Open(Lines(60));
  GoTo(10);
  EXPECT_EQ(Send(kCtrlB, {'D', '2'}), kHandled);
  GoTo(50);
  SetCursor(Cursor() + 3);
  for (const uint32_t expected : {10u, 50u, 10u}) {
    EXPECT_EQ(Send(kCtrlB, {'j', '2'}), kHandled);
    EXPECT_EQ(CursorLine(), expected);
    EXPECT_EQ(Cursor(), LineStart(expected));
  }
  EXPECT_EQ(gLibrary.editing.returnLine, 50);
  EXPECT_FALSE(TestFlag(kBookmarkJumpMode));
}

TEST_F(Bookmarks, UndefinedBookmarkGoesToLineZero) {
  Open(Lines(20));
  GoTo(12);
  Send(kCtrlB, {'J', '4'});
  EXPECT_EQ(CursorLine(), 0u);
  Send(kCtrlB, {'J', '4'});  // already there: back
  EXPECT_EQ(CursorLine(), 12u);
}

TEST_F(Bookmarks, WrongKeysDoNothingAndAreBothConsumed) {
  Open(Lines(20));
  GoTo(5);
  Send(kCtrlB, {'D', '1'});
  GoTo(9);
  // Set beforehand to show that the command clears it, even when its keys are wrong.
  SetFlag(kCancelExpansion);
  for (const auto &[first, second] : {std::pair<KeyCode, KeyCode>{'X', '1'}, {'J', '5'}, {'J', '0'}, {'D', 'a'}}) {
    EXPECT_EQ(Send(kCtrlB, {first, second}), kHandled);
    EXPECT_EQ(host().queuedKeyCount(), 0u);
    EXPECT_EQ(CursorLine(), 9u);
    EXPECT_FALSE(TestFlag(kCancelExpansion));
  }
  // The mark made at the start still holds, so none of the wrong keys stored a line.
  Send(kCtrlB, {'J', '1'});
  EXPECT_EQ(CursorLine(), 5u);
}

TEST_F(Bookmarks, LinesPastSixteenBitsNeitherSetNorJump) {
  Open(Lines(70000));
  GoTo(3);
  Send(kCtrlB, {'D', '1'});
  GoTo(65536 + 3);
  Send(kCtrlB, {'D', '1'});  // would otherwise store line 3
  Send(kCtrlB, {'J', '1'});
  EXPECT_EQ(CursorLine(), 65539u);
  GoTo(20);
  Send(kCtrlB, {'J', '1'});
  EXPECT_EQ(CursorLine(), 3u);
}

TEST_F(Bookmarks, RowsStayWithTheListPosition) {
  const WindowHandle first = Open(Lines(20), "A.PRG");
  GoTo(2);
  Send(kCtrlB, {'D', '3'});
  const WindowHandle second = Open(Lines(20), "B.PRG");
  GoTo(7);
  Send(kCtrlB, {'D', '3'});
  host().CloseWindow(first);
  host().ActivateWindow(second);  // the activation prunes the closed window
  ASSERT_EQ(ServedWindowPosition(Window().handle()), 0);  // B moved to position 0
  GoTo(15);
  Send(kCtrlB, {'J', '3'});
  EXPECT_EQ(CursorLine(), 2u);  // the mark made in A
}

TEST_F(Bookmarks, AWindowOutOfTheListUsesTheFirstRow) {
  Open(Lines(20), "A.PRG");
  GoTo(4);
  Send(kCtrlB, {'D', '1'});
  const WindowHandle second = Open(Lines(20), "B.PRG");
  Type("{ESC}");  // out of the list, still current
  ASSERT_EQ(ServedWindowPosition(second), kNotListed);
  GoTo(9);
  Send(kCtrlB, {'J', '1'});
  EXPECT_EQ(CursorLine(), 4u);  // the mark of position 0
  Send(kCtrlB, {'D', '2'});
  // Row 0 is used for setting as well. The second index is the digit less one, and 4 is the line
  // the jump just reached.
  EXPECT_EQ(gLibrary.host.bookmarks[0][1], 4);
}

}  // namespace
