// The host model through the kit: loading, calls and their Value records,
// release, activation order, key delivery, nesting, and the Windows forms.
#include "sim/host.h"

#include <gtest/gtest.h>

#include <cstring>

#include "probe_library.h"
#include "sim/key_code.h"
#include "sim/key_labels.h"

namespace sim {
namespace {

using probe::State;

// Each test gets a new Host with the probe loaded through its DOS header. The probe keeps its
// record in one State that all tests share, so a test reads there what the host delivered and sets
// onKey or onDo there to choose how the library answers.
class HostTest : public ::testing::Test {
 protected:
  // Reset comes before the load, so that nothing recorded under an earlier Host is counted in this
  // test.
  void SetUp() override {
    probe::Reset();
    std::string error;
    ASSERT_TRUE(host.LoadLibrary(&probe::kHeader, &error)) << error;
  }
  // Loading installs no handler; the host has no one to send events to until INSTALL is called. A
  // failed ASSERT here leaves only this helper, and the test goes on.
  void Install() { ASSERT_TRUE(host.Call("INSTALL").called); }
  std::vector<uint16_t> EventKinds() const {
    std::vector<uint16_t> kinds;
    for (const probe::SeenEvent &e : State().events) kinds.push_back(e.kind);
    return kinds;
  }
  // Reads the same event list that some tests clear midway, so the result covers the time since
  // the last clear.
  std::vector<WindowHandle> Activated() const {
    std::vector<WindowHandle> windows;
    for (const probe::SeenEvent &e : State().events) {
      if (e.kind == kEventActivate) windows.push_back(e.window);
    }
    return windows;
  }
  // Turns labels such as {CTRL+Y} into key codes and hands the host the whole list in one
  // PressKeys call. That matters for undo, where one call is one run of typing, and for ReadKey,
  // which takes keys still waiting from the list.
  void Type(std::string_view text) {
    std::vector<KeyCode> keys;
    ASSERT_TRUE(ParseKeyText(text, &keys, nullptr));
    host.PressKeys(keys);
  }
  Host host;
};

// The seven entries include the title and the release entry, which are not functions a program
// would call. The release entry is told by its parameter count, kReleaseEntryCount, and not by its
// name, which is just three line-drawing bytes.
TEST_F(HostTest, ReadsTheWholeTable) {
  const std::vector<TableEntry> &f = host.functions();
  ASSERT_EQ(f.size(), 7u);
  EXPECT_EQ(f[0].name, "Probe title");
  EXPECT_EQ(f[1].name, "\xC4\xC4\xC4");
  EXPECT_EQ(f[1].parameterCount, kReleaseEntryCount);
  EXPECT_EQ(f[2].descriptor, ".?,.?,.?");
  EXPECT_EQ(host.libraryKind(), ModuleKind::Dos);
}

// SetUp has already loaded the good header, so the last check also shows that a refused load
// leaves the host with no library at all, not with the one from before.
TEST_F(HostTest, RefusesAHeaderWithoutTheSignature) {
  DosLibraryHeader bad = probe::kHeader;
  std::memcpy(bad.signature, "FAPX", 4);
  std::string error;
  EXPECT_FALSE(host.LoadLibrary(&bad, &error));
  EXPECT_NE(error.find("FAPI"), std::string::npos);
  EXPECT_FALSE(host.libraryLoaded());
}

TEST_F(HostTest, BuildsValueRecordsAsFoxProDoes) {
  // The name is given in small letters and still finds ECHO.
  CallResult r = host.Call("echo", {FoxValue::Int(-7), FoxValue::Bool(true), FoxValue::Text("a\0b")});
  ASSERT_TRUE(r.called) << r.error;
  const std::vector<Value> &p = State().parameters;
  ASSERT_EQ(p.size(), 3u);
  // The unary plus makes a promoted copy of the field, so EXPECT_EQ binds its reference to that
  // copy and not to a member of the record.
  EXPECT_EQ(+p[0].type, 'I');
  EXPECT_EQ(+p[0].integer, -7);
  EXPECT_EQ(+p[1].type, 'L');
  EXPECT_EQ(+p[1].length, 1);
  EXPECT_EQ(+p[2].type, 'C');
  EXPECT_EQ(+p[2].length, 1);  // "a\0b" as a C string literal is "a"
  EXPECT_EQ(State().texts[2], "a");
  EXPECT_EQ(r.value, FoxValue::Int(-7));
  EXPECT_EQ(+r.record.type, 'I');
  // the parameter's handle is the host's and gone after the call
  EXPECT_FALSE(host.memory().IsLive(p[2].handle));
  // Counts the blocks of both sides: neither the parameter's text nor anything made for the result
  // may outlive the call.
  EXPECT_EQ(host.memory().LiveCount(), 0u);
}

TEST_F(HostTest, GivesTheResultOfEachType) {
  EXPECT_EQ(host.Call("ECHO", {FoxValue::Bool(false)}).value, FoxValue::Bool(false));
  // The explicit length 3 puts the NUL inside the value, unlike a plain literal, which would end
  // there before the call. The text that comes back stops at the NUL.
  EXPECT_EQ(host.Call("ECHO", {FoxValue::Text(std::string("x\0y", 3))}).value, FoxValue::Text("x"));
  // A function that returns nothing is still a successful call, so callers must look at called and
  // not at value to learn whether it ran.
  const CallResult none = host.Call("ECHO");
  EXPECT_TRUE(none.called);
  EXPECT_FALSE(none.value);
}

// NEEDI is declared as "I,.?": an integer that must be there, then an optional argument of any
// type. So one or two arguments pass, three are too many, and the text "1" is not converted to an
// integer.
TEST_F(HostTest, ChecksArgumentsAgainstTheDescriptor) {
  EXPECT_EQ(host.Call("NEEDI", {FoxValue::Text("1")}).error, "argument 1 of 'NEEDI' must be integer");
  EXPECT_EQ(host.Call("NEEDI").error, "missing argument 1 of 'NEEDI'");
  EXPECT_EQ(host.Call("NEEDI", {FoxValue::Int(1), FoxValue::Int(2), FoxValue::Int(3)}).error,
            "too many arguments for 'NEEDI'");
  EXPECT_TRUE(host.Call("NEEDI", {FoxValue::Int(1), FoxValue::Text("x")}).called);
  EXPECT_EQ(host.Call("NOSUCH").error, "no function 'NOSUCH' in the library");
  const FoxValue text = FoxValue::Text("1");
  // With false as the last argument the descriptor is not checked, and the same text that was
  // refused above reaches the library.
  EXPECT_TRUE(host.Call("NEEDI", std::span<const FoxValue>(&text, 1), false).called);
}

// The handler is installed first so that the release entry has something to remove. The empty
// fault list shows that the library took it out itself, before the host would have had to drop it.
TEST_F(HostTest, ReleaseCallsTheReleaseEntryThenUnloads) {
  Install();
  EXPECT_TRUE(host.eventHandlerInstalled());
  EXPECT_TRUE(host.ReleaseLibrary());
  EXPECT_EQ(State().releases, 1);
  EXPECT_FALSE(host.eventHandlerInstalled());
  EXPECT_FALSE(host.libraryLoaded());
  EXPECT_TRUE(host.log().faults.empty());
  EXPECT_EQ(host.Call("ECHO").error, "no library loaded");
  EXPECT_FALSE(host.ReleaseLibrary());
}

// After a is brought forward the order from the back is b, c, a. Closing b changes nothing in
// front, closing a uncovers c and gives the sixth event, and closing c leaves no window to name in
// a seventh.
TEST_F(HostTest, ActivationFollowsOpeningBringingToFrontAndClosingTheFront) {
  Install();
  const WindowHandle a = host.OpenWindow("A.PRG", "");
  const WindowHandle b = host.OpenWindow("B.PRG", "");
  const WindowHandle c = host.OpenWindow("C.PRG", "");
  EXPECT_EQ(Activated(), (std::vector<WindowHandle>{a, b, c}));
  host.ActivateWindow(a);
  host.ActivateWindow(a);  // in front already: activated all the same
  EXPECT_EQ(Activated(), (std::vector<WindowHandle>{a, b, c, a, a}));
  host.CloseWindow(b);  // not in front: no event
  EXPECT_EQ(Activated().size(), 5u);
  host.CloseWindow(a);  // the front: the new front is activated
  EXPECT_EQ(Activated().back(), c);
  host.CloseWindow(c);  // the last: nothing to activate
  EXPECT_EQ(Activated().size(), 6u);
  EXPECT_EQ(host.windows().Count(), 0u);
}

TEST_F(HostTest, ActivationWaitsUntilTheLibraryCallReturns) {
  Install();
  size_t eventsWhileRunning = 0;
  WindowHandle opened = 0;
  // This runs inside the library's own call. The event count is taken here, before DO returns,
  // because afterwards the held-back activation has been delivered and the wait could no longer be
  // seen.
  State().onDo = [&] {
    opened = State().host->OpenEditor("NEW.PRG", 0);
    State().host->WindowShow(opened, 4);
    eventsWhileRunning = State().events.size();
  };
  ASSERT_TRUE(host.Call("DO").called);
  EXPECT_EQ(eventsWhileRunning, 0u);
  EXPECT_EQ(Activated(), std::vector<WindowHandle>{opened});  // one event, for the window in front
  // Depth 1 means that the event came after DO had returned; delivered during the call it would
  // have been 2.
  EXPECT_EQ(State().events.back().depth, 1);
}

TEST_F(HostTest, KeyEventsSplitKeyAndModifiers) {
  Install();
  host.OpenWindow("A.PRG", "");
  // Drops the activation event from OpenWindow, so that index 0 is the first key.
  State().events.clear();
  Type("{CTRL+Y}{F2}{SHIFT+F11}a");
  ASSERT_EQ(State().events.size(), 4u);
  EXPECT_EQ(State().events[0].key, 0x19);
  EXPECT_EQ(State().events[0].modifiers, kModCtrl);
  EXPECT_EQ(State().events[1].key, 0x13C);
  EXPECT_EQ(State().events[1].modifiers, 0);
  // The code 0x1187 is split into the key 0x187 and the shift modifier 0x1000, which the event
  // carries in a field of its own.
  EXPECT_EQ(State().events[2].key, 0x187);
  EXPECT_EQ(State().events[2].modifiers, kModShift);
  EXPECT_EQ(State().events[3].key, 'a');
  EXPECT_EQ(host.FrontWindow()->Text(), "a");  // result 0: FoxPro types it
}

TEST_F(HostTest, ConsumedKeysAreNotAppliedAndRewrittenKeysAre) {
  Install();
  host.OpenWindow("A.PRG", "abc");
  host.FrontWindow()->MoveCursor(3);
  // The event is passed by reference and read again after the handler returns. 0xFF swallows the
  // x; the l becomes a left arrow and, with result 0, the host applies the changed key, moving the
  // cursor from 3 to 2.
  State().onKey = [](WindowHandle, HostEvent &e) -> uint16_t {
    if (e.key == 'x') return 0xFF;
    if (e.key == 'l') {
      e.key = kKeyLeft;
      e.modifiers = 0;
    }
    return 0;
  };
  Type("xl");
  EXPECT_EQ(host.FrontWindow()->Text(), "abc");
  EXPECT_EQ(host.FrontWindow()->cursor(), 2u);
}

TEST_F(HostTest, WithoutAHandlerKeysGoStraightToTheEditor) {
  host.OpenWindow("A.PRG", "");
  Type("ab{ENTER}c");
  EXPECT_EQ(host.FrontWindow()->Text(), "ab\r\nc");
}

TEST_F(HostTest, ReadKeyTakesTheNextQueuedKey) {
  Install();
  host.OpenWindow("A.PRG", "");
  uint16_t read = 0;
  State().onKey = [&](WindowHandle, HostEvent &e) -> uint16_t {
    if (e.key != 0x0B) return 0;
    // While Ctrl+K is being handled, c and d still wait in the queue. ReadKey removes c, so it
    // never becomes an event, and only d is delivered afterwards.
    read = State().host->ReadKey(0, 0);
    return 0xFF;
  };
  State().events.clear();
  Type("{CTRL+K}cd");
  EXPECT_EQ(read & 0xFF, 'c');
  EXPECT_EQ(State().events.size(), 2u);  // Ctrl+K and d; c was read by the command
  EXPECT_EQ(host.FrontWindow()->Text(), "d");
}

// QueueKey leaves the key waiting instead of delivering it. Peek can then be repeated without
// losing it, Take removes it, and 0 stands for an empty queue.
TEST_F(HostTest, KeyboardPollSeesTheBiosWord) {
  host.QueueKey(kKeyEscape);
  EXPECT_EQ(host.OpKeyboardPeek(), 0x011B);
  EXPECT_EQ(host.queuedKeyCount(), 1u);
  EXPECT_EQ(host.OpKeyboardTake(), 0x011B);
  EXPECT_EQ(host.OpKeyboardPeek(), 0);
}

// The q event, at depth 1, runs the statement; the statement presses z, which arrives at depth 2
// while the first event is still open. The handler answers 0xFF to both, but this swallows only q:
// z is typed all the same.
TEST_F(HostTest, EventsDuringAStatementReachTheBusyLibraryAndKeysAreApplied) {
  Install();
  host.OpenWindow("A.PRG", "");
  host.SetStatementExecutor([&](const std::string &statement) -> int16_t {
    EXPECT_EQ(statement, "DO ASK WITH 2,'Name'");
    host.PressKey('z');  // the person types while the statement runs
    EXPECT_TRUE(host.Call("ECHO", {FoxValue::Int(44)}).called);  // and the statement calls back
    return 0;
  });
  State().onKey = [](WindowHandle, HostEvent &e) -> uint16_t {
    if (e.key == 'q') State().host->Execute("DO ASK WITH 2,'Name'");
    return 0xFF;
  };
  State().events.clear();
  Type("q");
  ASSERT_EQ(State().events.size(), 2u);
  EXPECT_EQ(State().events[1].key, 'z');
  EXPECT_EQ(State().events[1].depth, 2);
  EXPECT_EQ(host.FrontWindow()->Text(), "z");
  EXPECT_EQ(host.log().statements, std::vector<std::string>{"DO ASK WITH 2,'Name'"});
}

TEST_F(HostTest, IdleSendsTheTickTime) {
  Install();
  host.machine().SetTicks(100);
  host.Idle(3);
  // The clock moves on before each idle event, so starting from 100 the first time seen is 101.
  EXPECT_EQ(State().idleTimes, (std::vector<uint32_t>{101, 102, 103}));
}

TEST_F(HostTest, CommandMarksMakeOneUndoStepAndADanglingBeginIsClosed) {
  Install();
  const WindowHandle a = host.OpenWindow("A.PRG", "one two");
  // Replaces "one " by "ONE " under a begin mark and leaves the cursor at 4, where the x then
  // goes. The host must close the open step before typing the x, or the first Undo would take back
  // both.
  State().onKey = [&](WindowHandle w, HostEvent &e) -> uint16_t {
    if (e.key != 0x19) return 0;
    State().host->CommandMark(w, kMarkBegin);
    State().host->Select(w, 0, 4);
    State().host->DeleteSelection(w, 0, 1);
    State().host->InsertText(w, "ONE ", 4);
    // no end mark: it went to another window
    return 0xFF;
  };
  Type("{CTRL+Y}x");
  EditorWindow &w = *host.Window(a);
  EXPECT_EQ(w.Text(), "ONE xtwo");
  EXPECT_EQ(host.log().commandMarks.size(), 1u);
  EXPECT_TRUE(w.Undo());  // the x
  EXPECT_EQ(w.Text(), "ONE two");
  EXPECT_TRUE(w.Undo());  // the whole command
  EXPECT_EQ(w.Text(), "one two");
}

// A run of characters one KEYBOARD types is one undo step, held as one change
// (a string of megabytes types in memory of its own size, not a step a byte);
// a key that is no character, or a cursor moved, ends the run.
TEST_F(HostTest, CharactersTypedInARunAreOneUndoStep) {
  host.OpenWindow("A.PRG", "");
  EditorWindow &w = *host.FrontWindow();
  Type("ab{ENTER}cd{LEFTARROW}e");
  EXPECT_EQ(w.Text(), "ab\r\nced");
  EXPECT_EQ(w.text().UndoStepCount(), 4u);  // ab, the line end, cd, e
  // The four undos also empty the history, so the count of 2 below comes from x and y alone.
  for (const char *before : {"ab\r\ncd", "ab\r\n", "ab", ""}) {
    ASSERT_TRUE(w.Undo());
    EXPECT_EQ(w.Text(), before);
  }
  Type("x");
  Type("y");
  EXPECT_EQ(w.text().UndoStepCount(), 2u) << "each KEYBOARD is a run of its own";
}

TEST_F(HostTest, RoutinesStillInstalledAtReleaseAreDroppedAsAFault) {
  // A library whose release entry forgets its routines.
  State().onDo = [] {};
  Install();
  const uint16_t handler = State().handlerId;
  // The probe finds its handler by this id. The idle routine's id is left as it is, since the log
  // must hold this one fault and no other.
  State().handlerId = 0;  // the release entry will not remove it
  host.ReleaseLibrary();
  EXPECT_EQ(host.log().faults, std::vector<std::string>{"event handler still installed at release"});
  EXPECT_FALSE(host.eventHandlerInstalled());
  EXPECT_NE(handler, 0);
}

TEST_F(HostTest, UnknownRoutineIdsAreFaults) {
  host.OpRemoveEventHandler(99);
  EXPECT_EQ(host.log().faults, std::vector<std::string>{"remove of unknown event handler 99"});
}

// Loads the same probe through its Dispatch and Exit functions. SetUp replaces the base version
// without calling it, because that would load the DOS form, and so it must do the Reset itself.
class WinFormTest : public HostTest {
 protected:
  void SetUp() override {
    probe::Reset();
    std::string error;
    ASSERT_TRUE(host.LoadLibrary(&probe::Dispatch, &probe::Exit, &error)) << error;
  }
};

// INSTALL accounts for the first two records and DO for the other three, in call order. Each of
// these calls passes 1 as its last argument, and that is the value recorded.
TEST_F(WinFormTest, CallsThroughDispatchRecordsExtraArgumentsAndCallsWepAtRelease) {
  EXPECT_EQ(host.libraryKind(), ModuleKind::Win);
  EXPECT_EQ(host.Call("ECHO", {FoxValue::Int(3)}).value, FoxValue::Int(3));
  Install();
  const WindowHandle a = host.OpenWindow("A.PRG", "");
  State().onDo = [&] {
    State().win->WindowPlace(a, 5, 6, 0, 1);
    State().win->PlacePopup(7, 1, 2, 1);
    EXPECT_EQ(State().win->WindowMetric(a, 0, 1), 6);
  };
  host.Call("DO");
  const std::vector<ExtraArgumentRecord> &x = host.log().extraArguments;
  ASSERT_EQ(x.size(), 5u);
  EXPECT_EQ(x[0].operation, "InstallIdleRoutine");
  EXPECT_EQ(x[1].operation, "InstallEventHandler");
  EXPECT_EQ(x[2].operation, "WindowPlace");
  EXPECT_EQ(x[3].operation, "PlacePopup");
  EXPECT_EQ(x[4].operation, "WindowMetric");
  for (const ExtraArgumentRecord &r : x) EXPECT_EQ(r.value, 1);
  EXPECT_EQ(host.log().windowPlacements.size(), 1u);
  EXPECT_EQ(host.log().popupPlacements.size(), 1u);
  host.ReleaseLibrary();
  EXPECT_EQ(State().releases, 1);
  EXPECT_EQ(State().exits, 1);
  EXPECT_EQ(host.lastExitAnswer(), std::optional<int16_t>(1));
}

// A plain TEST, because the HostTest fixture already holds a Host and the first one made here
// would throw.
TEST(HostAlone, OnlyOneHostAtATime) {
  Host first;
  EXPECT_EQ(Host::Active(), &first);
  EXPECT_THROW(Host second, std::logic_error);
}

}  // namespace
}  // namespace sim
