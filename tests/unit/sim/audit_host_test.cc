// What a careless or hostile library may hand the host through the kit: the
// host answers it without crashing, overrunning or hanging, and records a
// fault where the library misused it.
#include "sim/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "probe_library.h"

namespace sim {
namespace {

using probe::State;

// Plays a library that misuses the kit. Tests call the kit directly, or through Inside where a
// library call has to be running, and then look at the host's windows, popups and log.
class HostileLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes before the load because kit() takes its pointer from the same State.
    probe::Reset();
    std::string error;
    ASSERT_TRUE(host.LoadLibrary(&probe::kHeader, &error)) << error;
  }
  const HostCallbacks &kit() const { return *State().host; }
  // Runs body as the probe's routine DO: inside a library call.
  CallResult Inside(std::function<void()> body) {
    // The body stays in onDo after the call, so a nested host.Call("DO") runs it again; the
    // statement test below depends on that. It runs before Inside returns, which lets the tests
    // capture their locals by reference.
    State().onDo = std::move(body);
    return host.Call("DO");
  }
  // Windows are kept in the order of the events, repeats included, so a test can tell one
  // activation from two.
  std::vector<WindowHandle> Activated() const {
    std::vector<WindowHandle> windows;
    for (const probe::SeenEvent &e : State().events) {
      if (e.kind == kEventActivate) windows.push_back(e.window);
    }
    return windows;
  }
  bool HasFault(std::string_view start) {
    return std::any_of(host.log().faults.begin(), host.log().faults.end(),
                       [&](const std::string &f) { return f.starts_with(start); });
  }
  // Bytes with no zero anywhere: a text whose terminator is missing.
  static std::vector<char> Unterminated() { return std::vector<char>(kMaxLibraryText + 64, 'x'); }
  Host host;
};

TEST_F(HostileLibrary, ZeroTerminatedTextsAreReadNoFurtherThanTheLimit) {
  // The buffer is 64 bytes longer than the limit and holds no zero, so only the limit can end the
  // reading.
  const std::vector<char> bytes = Unterminated();
  kit().Execute(bytes.data());
  ASSERT_EQ(host.log().statements.size(), 1u);
  EXPECT_EQ(host.log().statements[0].size(), kMaxLibraryText);

  const PopupId popup = kit().NewId(0, kNewPopupId);
  kit().CreatePopup(1, popup);
  kit().AddPopupItem(popup, kit().NewId(popup, kNewItemId), 0xFFFE, bytes.data());
  ASSERT_EQ(host.popups().Find(popup)->items.size(), 1u);
  EXPECT_EQ(host.popups().Find(popup)->items[0].prompt.size(), kMaxLibraryText);

  // A return value belongs to a running call, hence Inside. The unterminated text is still
  // returned, cut to the limit, and a fault is noted.
  const CallResult r = Inside([&] { kit().ReturnString(bytes.data()); });
  ASSERT_TRUE(r.value);
  EXPECT_EQ(r.value->text.size(), kMaxLibraryText);
  EXPECT_TRUE(HasFault("unterminated text"));

  host.log().faults.clear();
  const std::string longest(kMaxLibraryText, 'y');  // terminated: read whole, no fault
  kit().Execute(longest.c_str());
  EXPECT_EQ(host.log().statements.back(), longest);
  EXPECT_TRUE(host.log().faults.empty());
}

TEST_F(HostileLibrary, NullTextsAreFaultsAndChangeNothing) {
  const WindowHandle w = host.OpenWindow("A.PRG", "abc");
  kit().InsertText(w, nullptr, 5);
  EXPECT_EQ(host.Window(w)->Text(), "abc");
  EXPECT_TRUE(HasFault("insert of no text"));
  kit().Execute(nullptr);
  kit().WindowText(w, nullptr, 1);
  EXPECT_EQ(kit().OpenEditor(nullptr, 0), 0u);
  const CallResult r = Inside([&] { kit().ReturnString(nullptr); });
  EXPECT_FALSE(r.value);
  EXPECT_EQ(host.windows().Count(), 1u);
}

TEST_F(HostileLibrary, AnInsertLongerThanAnyBlockIsRefused) {
  const WindowHandle w = host.OpenWindow("A.PRG", "abc");
  const char text[] = "xyz";
  kit().InsertText(w, text, 0xFFFFFFFF);  // would read far past the three bytes
  EXPECT_EQ(host.Window(w)->Text(), "abc");
  // A refused insert must not count as a change to the window either.
  EXPECT_EQ(host.Window(w)->modified(), 0);
  EXPECT_TRUE(HasFault("insert of 4294967295 bytes"));
  // The longest a block can hold still goes in.
  const std::string longest(kMaxInsertLength, 'y');
  kit().InsertText(w, longest.data(), kMaxInsertLength);
  EXPECT_EQ(host.Window(w)->Length(), 3 + kMaxInsertLength);
}

TEST_F(HostileLibrary, EveryWindowOperationOnAClosedWindowDoesNothing) {
  const WindowHandle keep = host.OpenWindow("KEEP.PRG", "keep");
  const WindowHandle gone = host.OpenWindow("GONE.PRG", "gone");
  host.ActivateWindow(keep);
  host.CloseWindow(gone);
  // Cleared after the opening, activating and closing above, so that the lists show only what the
  // calls on the closed handle cause.
  State().events.clear();
  host.log().activations.clear();
  Inside([&] {
    EditorEnv e;
    std::memset(&e, 0, sizeof e);
    EXPECT_EQ(kit().EditorEnv(gone, &e, 1), 0);
    EXPECT_EQ(+e.fileName[0], 0);
    EXPECT_EQ(kit().EditorEnv(gone, &e, 0), 0);
    for (int16_t selector = 0; selector <= 3; ++selector) EXPECT_EQ(kit().EditorPos(gone, 7, selector), 0u);
    kit().InsertText(gone, "x", 1);
    // Filled beforehand, so that text copied for the closed window would show.
    char buffer[8] = "unset";
    kit().CopyText(gone, 0, 3, buffer);
    EXPECT_STREQ(buffer, "unset");
    kit().Select(gone, 0, 2);
    kit().DeleteSelection(gone, 0, 1);
    kit().Clipboard(gone, 0);
    kit().Clipboard(gone, 2);
    kit().CommandMark(gone, -1);
    EXPECT_EQ(kit().PosVisible(gone, 0), 0);
    kit().ScrollTo(gone, 0, 0);
    kit().SaveEditor(gone, 1);
    EXPECT_EQ(kit().CloseEditor(gone, 0), 0);
    kit().WindowShow(gone, kShowBringToFront);
    kit().WindowText(gone, "label", 1);
    State().dos->WindowPlace(gone, 3, 4, kPlaceMove);
    EXPECT_EQ(State().dos->WindowMetric(gone, kMetricTopRow), 0);
  });
  EXPECT_EQ(host.windows().Count(), 1u);
  EXPECT_EQ(host.Window(keep)->Text(), "keep");
  EXPECT_TRUE(Activated().empty());
  EXPECT_TRUE(host.log().saves.empty());
}

TEST_F(HostileLibrary, PopupsThatDoNotExistOrHaveNoItems) {
  PopupId popup = 4242;
  ItemId choice = 7;
  host.QueueChoice(0);
  EXPECT_EQ(kit().RunPopup(&popup, &choice), 0);  // unknown
  EXPECT_EQ(kit().RunPopup(nullptr, nullptr), 0);
  popup = kit().NewId(0, kNewPopupId);
  kit().CreatePopup(1, popup);
  EXPECT_EQ(kit().RunPopup(&popup, &choice), 0);  // no items: left, whatever was queued
  // With nothing to choose from, the out parameter keeps the 7 it came with.
  EXPECT_EQ(choice, 7u);
  // Prefilled, so that an empty result proves the callback wrote a terminator although the popup
  // has no item 3.
  char text[4] = "abc";
  kit().PopupItemText(popup, 3, text, sizeof text);
  EXPECT_STREQ(text, "");
  kit().PopupState(4242, kPopupShow);
  kit().AddPopupItem(4242, 0, 0, "x");
  State().dos->PlacePopup(4242, 1, 1);
  EXPECT_EQ(host.popups().Find(4242), nullptr);
}

TEST_F(HostileLibrary, RoutineIdsAreNeverZeroNorShared) {
  const uint16_t kept = State().dos->InstallEventHandler([](WindowHandle, HostEvent *) -> uint16_t { return 0; });
  ASSERT_NE(kept, 0);
  // More installations than a 16-bit id can count.
  for (int i = 0; i < 0x10001; ++i) {
    // 0x10001 is 65537 installations, more than the 65535 ids that are not zero, so ids must be
    // used again. Removing each routine at once frees its id, while kept stays installed and must
    // be passed over.
    const uint16_t id = State().dos->InstallIdleRoutine([](HostEvent *) -> uint16_t { return 0; });
    ASSERT_NE(id, 0) << "installation " << i;
    ASSERT_NE(id, kept) << "installation " << i;
    kit().RemoveIdleRoutine(id);
  }
  kit().RemoveEventHandler(kept);
  EXPECT_TRUE(host.log().faults.empty());
}

// Idle routines of the test's own: the first removes the second.
uint16_t gSecondIdle = 0;
// The two routines capture nothing, so they share the id and this count through globals; the test
// resets the count because it outlasts a single run.
int gSecondIdleCalls = 0;

TEST_F(HostileLibrary, AnIdleRoutineRemovedDuringATickIsNotCalled) {
  gSecondIdleCalls = 0;
  // Installed first, so that its turn comes before the second routine's. It zeroes the id in order
  // to remove that routine once only.
  State().dos->InstallIdleRoutine([](HostEvent *) -> uint16_t {
    if (gSecondIdle != 0) State().host->RemoveIdleRoutine(gSecondIdle);
    gSecondIdle = 0;
    return 0;
  });
  gSecondIdle = State().dos->InstallIdleRoutine([](HostEvent *) -> uint16_t {
    ++gSecondIdleCalls;
    return 0;
  });
  host.Idle(2);
  EXPECT_EQ(gSecondIdleCalls, 0);
}

TEST_F(HostileLibrary, ACallWithTextWhenEveryHandleIsTakenFailsAndReturns) {
  // Zero-sized blocks still take a handle, so 65535 of them use up every 16-bit value but 0, which
  // means failure.
  for (int i = 0; i < 0xFFFF; ++i) ASSERT_NE(kit().AllocHandle(0), 0) << "allocation " << i;
  EXPECT_EQ(kit().AllocHandle(0), 0);
  const CallResult r = host.Call("ECHO", {FoxValue::Text("text")});
  EXPECT_FALSE(r.called);
  EXPECT_EQ(r.error, "no memory for argument 1");
  // An integer argument needs no handle, so the same routine still runs.
  EXPECT_EQ(host.Call("ECHO", {FoxValue::Int(1)}).value, FoxValue::Int(1));
}

TEST_F(HostileLibrary, AStatementThatCallsBackForeverIsCutShort) {
  int calls = 0;
  host.SetStatementExecutor([&](const std::string &) -> int16_t {
    host.Call("DO");
    return 0;
  });
  Inside([&] {
    ++calls;
    kit().Execute("DO AGAIN");
  });
  // The first run comes from Inside without a statement, and each statement let through adds one
  // more, giving 1 + kMaxStatementDepth. The statement beyond that is noted as a fault, and the
  // calls then return level by level.
  EXPECT_EQ(calls, 1 + kMaxStatementDepth);
  EXPECT_TRUE(HasFault("statement nested"));
  EXPECT_FALSE(host.insideLibrary());
}

TEST_F(HostileLibrary, ClosingTheFrontInsideACallActivatesOnceAfterIt) {
  ASSERT_TRUE(host.Call("INSTALL").called);
  const WindowHandle a = host.OpenWindow("A.PRG", "");
  const WindowHandle b = host.OpenWindow("B.PRG", "");
  const WindowHandle c = host.OpenWindow("C.PRG", "");
  State().events.clear();
  // Starts at 1 so that a 0 afterwards can only come from the body, which shows that the
  // activation waits until the call has ended.
  size_t seenInside = 1;
  Inside([&] {
    kit().CloseEditor(a, kCloseWithoutAsking);  // not in front: no activation
    kit().CloseEditor(c, kCloseWithoutAsking);  // the front: b is now in front
    seenInside = State().events.size();
  });
  EXPECT_EQ(seenInside, 0u);
  EXPECT_EQ(Activated(), std::vector<WindowHandle>{b});
  // Bringing the front window forward again still activates it, and the earlier event is still in
  // the list, hence b twice.
  Inside([&] { kit().WindowShow(b, kShowBringToFront); });  // in front already
  EXPECT_EQ(Activated(), (std::vector<WindowHandle>{b, b}));
}

TEST_F(HostileLibrary, PastingGoesInAtTheCursorAndKeepsTheSelectedText) {
  const WindowHandle w = host.OpenWindow("A.PRG", "one two");
  host.clipboard() = "X";
  // The X goes in at 3 and the cursor moves on to 4; the word "one" stays in the text but is no
  // longer selected.
  kit().Select(w, 0, 3);  // the cursor at 3
  kit().Clipboard(w, kClipboardPaste);
  EditorWindow &win = *host.Window(w);
  EXPECT_EQ(win.Text(), "oneX two");
  EXPECT_EQ(win.cursor(), 4u);
  EXPECT_FALSE(win.HasSelection());
  EXPECT_EQ(win.modified(), 1);
}

}  // namespace
}  // namespace sim
