// The event handler: activation and the served list, key routing with its
// bracket and results, and the busy guard.
#include <gtest/gtest.h>

#include <string>

#include "editor/served_window_list.h"
#include "host/command_result.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

// The high byte holds the modifiers and the low byte the key: 0x2019 matches the event key 0x19
// sent with kModCtrl.
constexpr KeyCode kCtrlY = 0x2019;
constexpr KeyCode kEsc = 0x1B;

class Routing : public Foundation {
 protected:
  // out receives the event as the handler left it, so a test can see what the host would get back.
  uint16_t Send(WindowHandle w, uint16_t key, uint16_t modifiers, HostEvent *out = nullptr) {
    HostEvent e{};
    e.kind = kEventKey;
    e.key = key;
    e.modifiers = modifiers;
    const uint16_t result = host().SendEvent(w, e);
    if (out) *out = e;
    return result;
  }
};

TEST_P(Routing, CtrlYRunsInsideTheBracketAndIsConsumed) {
  const WindowHandle w = OpenServed("A.PRG", "one\r\ntwo\r\nthree\r\n");
  // Offset 6 lies inside the second line, which spans 5 to 9, so that whole line goes.
  Window().MoveCursor(6);
  host().log().commandMarks.clear();
  EXPECT_EQ(Send(w, 0x19, kModCtrl), kHandled);
  EXPECT_EQ(Text(), "one\r\nthree\r\n");
  const auto &marks = host().log().commandMarks;
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].mark, -1);
  EXPECT_EQ(marks[1].mark, 0);
  EXPECT_EQ(marks[0].window, w);
}

TEST_P(Routing, WindowWithoutFileNameIsNotServed) {
  OpenServed("A.PRG", "a\r\n");
  const WindowHandle nameless = host().OpenWindow("", "one\r\ntwo\r\n");
  EXPECT_FALSE(TestFlag(kWindowServed));
  EXPECT_EQ(gLibrary.host.currentWindow, 0u);
  EXPECT_EQ(Send(nameless, 0x19, kModCtrl), 0);
  EXPECT_EQ(Text(), "one\r\ntwo\r\n");
}

TEST_P(Routing, FirstMatchingEntryWins) {
  const WindowHandle w = OpenServed("A.PRG", "Abc\r\nxyz\r\n");
  // Both entries now match the key. Had the later one run, the selected Abc would have become ABC
  // and its line would still be there.
  Vorkcall({FoxValue::Int(3), FoxValue::Int(kCtrlY)});  // UpperCaseBlock on Ctrl+Y too
  Window().Select(0, 3);
  Send(w, 0x19, kModCtrl);
  EXPECT_EQ(Text(), "xyz\r\n");  // DeleteLine, entry 0, ran
}

TEST_P(Routing, PlainAndShiftedCharactersAreNeverLookedUp) {
  const WindowHandle w = OpenServed("A.PRG", "abc\r\n");
  // 0x1041 would match the event sent below if it were looked up, and the only line would be
  // deleted.
  Vorkcall({FoxValue::Int(6), FoxValue::Int(0x1041)});  // Shift+A as DeleteLine's key
  gLibrary.abbrev.wordLength = 3;
  EXPECT_EQ(Send(w, 0x41, kModShift), 0);
  EXPECT_EQ(Text(), "abc\r\n");
  EXPECT_EQ(gLibrary.abbrev.wordLength, 0);
}

TEST_P(Routing, WordLengthIsClearedExceptAfterSpace) {
  const WindowHandle w = OpenServed("A.PRG", "abc\r\n");
  struct Case {
    uint16_t key, modifiers;
    int keptLength;
  };
  const Case cases[] = {{0x20, 0, 3}, {0x61, 0, 0}, {kEsc, 0, 0}, {0x14B, 0, 0}, {0x1F, kModAlt, 0}};
  for (const Case &c : cases) {
    // Seeded anew each round, since a clearing key leaves 0 behind. The Esc row takes the window
    // off the served list, yet the rows after it must still clear the length.
    gLibrary.abbrev.wordLength = 3;
    Send(w, c.key, c.modifiers);
    EXPECT_EQ(gLibrary.abbrev.wordLength, c.keptLength) << std::hex << c.key;
  }
}

TEST_P(Routing, EscRemovesTheWindowFromTheListAndReachesTheHost) {
  const WindowHandle w = OpenServed("A.PRG", "abc\r\n");
  ASSERT_EQ(ServedWindowPosition(w), 0);
  EXPECT_EQ(Send(w, kEsc, 0), 0);
  EXPECT_EQ(ServedWindowPosition(w), kNotListed);
  EXPECT_EQ(gLibrary.host.currentWindow, w);  // still current until its next activation
  host().ActivateWindow(w);
  EXPECT_EQ(ServedWindowPosition(w), 0);
}

TEST_P(Routing, PassOnFlagHandsTheRoutedKeyBack) {
  const WindowHandle w = OpenServed("A.PRG", "one\r\ntwo\r\n");
  // The flag works for one key: the handler answers 0 in place of kHandled and clears it, so it
  // does not carry over to the next key.
  SetFlag(kPassKeyOn);
  HostEvent e{};
  EXPECT_EQ(Send(w, 0x19, kModCtrl, &e), 0);
  EXPECT_FALSE(TestFlag(kPassKeyOn));
  EXPECT_EQ(e.key, 0x19);
  EXPECT_EQ(e.modifiers, kModCtrl);
}

TEST_P(Routing, NestedEventGetsZeroAndChangesNothing) {
  const WindowHandle w = OpenServed("A.PRG", "one\r\ntwo\r\n");
  SetFlag(kHandlerBusy);
  // kHandled stands for the outer event's result. A nested call that stored its own 0 in the
  // shared frame would spoil what the outer one returns.
  gLibrary.frame.resultWord = kHandled;
  EXPECT_EQ(Send(w, 0x19, kModCtrl), 0);
  EXPECT_EQ(Text(), "one\r\ntwo\r\n");
  EXPECT_EQ(gLibrary.frame.resultWord, kHandled);
  // No outer event is there to clear the flag, and while it is set keys are answered with 0 and
  // not run.
  ClearFlag(kHandlerBusy);
}

TEST_P(Routing, MousePressCountsAsActivity) {
  OpenServed("A.PRG", "a\r\n");
  ClearFlag(kUserActivity);
  host().MousePress();
  EXPECT_TRUE(TestFlag(kUserActivity));
}

VORK_BOTH_BINDINGS(Routing);

class Activation : public Foundation {};

TEST_P(Activation, FullListStillServesANewWindow) {
  SwitchOn();
  // Each window needs a file name, or it would not be served and the list would not fill.
  for (int i = 0; i < kServedWindowCapacity; ++i) host().OpenWindow("W" + std::to_string(i) + ".PRG", "x\r\n");
  ASSERT_EQ(gLibrary.host.served.count, kServedWindowCapacity);
  const WindowHandle extra = host().OpenWindow("EXTRA.PRG", "x\r\n");
  EXPECT_EQ(gLibrary.host.served.count, kServedWindowCapacity);
  // Being served does not depend on a place in the list: the extra window is current and served
  // although no slot was free for it.
  EXPECT_EQ(ServedWindowPosition(extra), kNotListed);
  EXPECT_EQ(gLibrary.host.currentWindow, extra);
  EXPECT_TRUE(TestFlag(kWindowServed));
}

TEST_P(Activation, ClosedWindowsArePrunedAtTheNextActivation) {
  const WindowHandle a = OpenServed("A.PRG", "a\r\n");
  const WindowHandle b = host().OpenWindow("B.PRG", "b\r\n");
  const WindowHandle c = host().OpenWindow("C.PRG", "c\r\n");
  host().ActivateWindow(a);
  host().windows().Close(b);  // FoxPro closed it; no event told the library
  host().ActivateWindow(c);
  // The gap closes up: A, B, C becomes A, C, 0.
  EXPECT_EQ(gLibrary.host.served.count, 2);
  EXPECT_EQ(gLibrary.host.served.windows[0], a);
  EXPECT_EQ(gLibrary.host.served.windows[1], c);
  EXPECT_EQ(gLibrary.host.served.windows[2], 0u);
  // Pruning reads the records of the other listed windows too, so the initial must still be that
  // of the window being activated, not one left by a later read.
  EXPECT_EQ(gLibrary.host.fileNameInitial, 'C');
}

TEST_P(Activation, GoToLineRequestIsCarriedOutOnce) {
  const WindowHandle w = OpenServed("A.PRG", "l0\r\nl1\r\nl2\r\n");
  Vorkcall({FoxValue::Int(41), FoxValue::Int(2)});
  EXPECT_TRUE(TestFlag(kGoToLineRequest));
  host().ActivateWindow(w);
  EXPECT_EQ(Window().cursor(), 8u);
  EXPECT_FALSE(TestFlag(kGoToLineRequest));
  Window().MoveCursor(0);
  host().ActivateWindow(w);
  EXPECT_EQ(Window().cursor(), 0u);
}

TEST_P(Activation, BlockRangeIsResetAtActivation) {
  const WindowHandle w = OpenServed("A.PRG", "a\r\n");
  gLibrary.indent.blockRange = {3, 7};
  host().ActivateWindow(w);
  EXPECT_EQ(gLibrary.indent.blockRange.first, 0);
  EXPECT_EQ(gLibrary.indent.blockRange.last, 0);
}

VORK_BOTH_BINDINGS(Activation);

TEST(ServedWindowList, NextAndPreviousWrap) {
  // There is no fixture here, so state left by an earlier test is cleared first.
  ResetLibraryState();
  for (WindowHandle w : {11u, 22u, 33u}) AddServedWindow(w);
  AddServedWindow(22);  // listed already
  EXPECT_EQ(gLibrary.host.served.count, 3);
  EXPECT_EQ(NextServedWindow(33), 11u);
  EXPECT_EQ(PreviousServedWindow(11), 33u);
  EXPECT_EQ(NextServedWindow(11), 22u);
  EXPECT_EQ(NextServedWindow(99), 99u);  // not listed: itself
  // Removal shifts the rest down: 11, 22, 33 becomes 22, 33, 0. Going back from the first entry
  // must then wrap to 33, not to the emptied slot.
  RemoveServedWindow(11);
  EXPECT_EQ(gLibrary.host.served.windows[0], 22u);
  EXPECT_EQ(gLibrary.host.served.windows[2], 0u);
  EXPECT_EQ(PreviousServedWindow(22), 33u);
}

}  // namespace
}  // namespace vork_test
