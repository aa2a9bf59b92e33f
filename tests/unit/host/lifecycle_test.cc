// The function table, switching on and off, and what differs between builds.
#include <gtest/gtest.h>

#include "frame/function_table.h"
#include "frame/hot_key_table.h"
#include "kit/win_dispatch.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

class Lifecycle : public Foundation {};

TEST_P(Lifecycle, TableHasTitleSeparatorAndFourFunctions) {
  const auto &entries = host().functions();
  ASSERT_EQ(entries.size(), 6u);
  struct Expected {
    const char *name;
    int16_t count;
    const char *descriptor;
  };
  const Expected expected[] = {{"The VORK tm", 0, ""}, {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", -3, ""},
                               {"VORKON", 0, ""},      {"VORKOFF", 0, ""},
                               {"VORKCALL", 3, "I,.?,.?"}, {"VORKVER", 0, ""}};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].name) << i;
    EXPECT_EQ(entries[i].parameterCount, expected[i].count) << i;
    EXPECT_EQ(entries[i].descriptor, expected[i].descriptor) << i;
    // The title and the separator are held to this as well, though they are not functions to call
    // by name.
    EXPECT_TRUE(entries[i].hasRoutine) << i;
  }
}

TEST_P(Lifecycle, OnAndOffAnswerWhetherTheyActed) {
  // The order matters, as each answer depends on the state the call before it left. Switching off
  // when off, or on when on, answers false.
  EXPECT_EQ(CallValue("VORKOFF"), FoxValue::Bool(false));
  EXPECT_EQ(CallValue("VORKON"), FoxValue::Bool(true));
  EXPECT_EQ(CallValue("VORKON"), FoxValue::Bool(false));
  EXPECT_TRUE(host().eventHandlerInstalled());
  EXPECT_TRUE(host().idleRoutineInstalled());
  EXPECT_EQ(CallValue("VORKOFF"), FoxValue::Bool(true));
  EXPECT_FALSE(host().eventHandlerInstalled());
  EXPECT_FALSE(host().idleRoutineInstalled());
  EXPECT_EQ(CallValue("VORKVER"), FoxValue::Text("VORKDEMO - Ver 1.05"));
}

TEST_P(Lifecycle, BusyIndicatorIsMadeAtOnAndReleasedAtOff) {
  SwitchOn();
  // The id is saved before VORKOFF, while states refers to the live log, so back() shows what each
  // later step added.
  const PopupId busy = gLibrary.host.busyIndicator;
  const auto &states = host().log().popupStates;
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back().popup, busy);
  EXPECT_EQ(states.back().selector, 12);
  CallValue("VORKOFF");
  EXPECT_EQ(states.back().popup, busy);
  EXPECT_EQ(states.back().selector, 2);
  SwitchOn();
  EXPECT_NE(gLibrary.host.busyIndicator, busy);
}

TEST_P(Lifecycle, ReleaseWhileOnSwitchesOff) {
  SwitchOn();
  // Released without VORKOFF, the library must take out its own routines, or the host would be
  // left with pointers into a library that is gone.
  EXPECT_TRUE(host().ReleaseLibrary());
  EXPECT_FALSE(TestFlag(kEnhancementsOn));
  EXPECT_TRUE(host().log().faults.empty());  // no routine was left installed
}

TEST_P(Lifecycle, SettingsAndListSurviveOffAndOn) {
  OpenServed("A.PRG", "x\r\n");
  Vorkcall({FoxValue::Int(6), FoxValue::Int(0x2005)});
  CallValue("VORKOFF");
  SwitchOn();
  EXPECT_EQ(gLibrary.frame.hotKeys[0], 0x2005);
  EXPECT_EQ(gLibrary.host.served.count, 1);
  // No window is activated after the second switch-on, so switching on must find the current
  // window itself.
  EXPECT_NE(gLibrary.host.currentWindow, 0u);
}

TEST_P(Lifecycle, OffDropsTheAbbreviationTableAndExpansionOnSpace) {
  SwitchOn();
  const std::string file = std::string(VORK_SOURCE_DIR) + "/examples/VORKDEMO.EXP";
  ASSERT_EQ(Vorkcall({I(2), C(file)}), C(file));
  Vorkcall({I(13), L(true)});
  ASSERT_NE(gLibrary.abbrev.tableHandle, 0);
  // The routines are removed before the table they read is freed.
  const MemHandle table = gLibrary.abbrev.tableHandle;
  // Starts true so that the test fails if the table is never freed: only the watcher can change
  // it.
  bool routinesAtTheFree = true;
  memory().SetFreeWatcher([&](MemHandle h) {
    if (h == table) routinesAtTheFree = host().eventHandlerInstalled() || host().idleRoutineInstalled();
  });
  CallValue("VORKOFF");
  // The watcher holds references to this test's locals, so it must be gone before they are.
  memory().SetFreeWatcher(nullptr);
  EXPECT_FALSE(routinesAtTheFree);
  SwitchOn();
  EXPECT_EQ(gLibrary.abbrev.tableHandle, 0);
  // Without a second argument the call reports the setting, which was true before VORKOFF.
  EXPECT_EQ(Vorkcall({I(13)}), L(false));
  EXPECT_EQ(Vorkcall({I(2)}), C(file));  // the name is kept
}

TEST_P(Lifecycle, HotKeyDefaultsAreInPlaceAfterReset) {
  // Slot 0 is spoiled first, so a reset that left the table alone would show.
  gLibrary.frame.hotKeys[0] = 0;
  ResetLibraryState();
  EXPECT_EQ(gLibrary.frame.hotKeys, DefaultHotKeys());
  // The comparison above would still pass if the defaults themselves changed; these two values pin
  // them.
  EXPECT_EQ(gLibrary.frame.hotKeys[14], 0x2160);
  EXPECT_EQ(gLibrary.frame.hotKeys[18], 0x2017);
}

VORK_BOTH_BINDINGS(Lifecycle);

extern "C" intptr_t DISPATCHAPI(uint16_t operation, void *a, void *b);
extern "C" int16_t WEP(int16_t exitType);

// The Windows entry answers what it does not know with 0 and runs nothing.
TEST(WindowsEntry, RefusesUnknownOperationsAndEntries) {
  EXPECT_EQ(DISPATCHAPI(kDispatchFunctionTable, nullptr, nullptr), reinterpret_cast<intptr_t>(&kLibraryFunctionTable));
  // The entry number travels in the pointer argument. The table has 6 entries, 0 to 5, so 6 is the
  // first number past its end and -1 the one before its start.
  EXPECT_EQ(DISPATCHAPI(kDispatchCall, reinterpret_cast<void *>(intptr_t{6}), nullptr), 0);
  EXPECT_EQ(DISPATCHAPI(kDispatchCall, reinterpret_cast<void *>(intptr_t{-1}), nullptr), 0);
  EXPECT_EQ(DISPATCHAPI(99, nullptr, nullptr), 0);
  EXPECT_EQ(WEP(0), 1);
}

// The Windows host takes a further argument 1 on a few calls; the MS-DOS host never.
class BuildDifferences : public Foundation {};

TEST_P(BuildDifferences, WindowsPassesTheExtraArgument) {
  OpenServed("A.PRG", "abc\r\n");
  Window().Move(10, 5);
  Window().Select(0, 3);
  Press(0x2015);  // Ctrl+U: the busy indicator is placed by the window
  const auto &extras = log().extraArguments;
  const auto &placed = log().popupPlacements;
  ASSERT_FALSE(placed.empty());
  // The column is the window's 10 plus 2 in both builds; the row is its 5 plus 1 on MS-DOS and
  // plus 3 on Windows.
  EXPECT_EQ(placed.back().column, 12);
  if (!windows()) {
    EXPECT_TRUE(extras.empty());
    EXPECT_EQ(placed.back().row, 6);
    return;
  }
  EXPECT_EQ(placed.back().row, 8);
  // Compared as a list, so order and number both count: the two installs come from switching on in
  // OpenServed, the rest from placing the indicator.
  std::vector<std::string> operations;
  for (const auto &extra : extras) {
    EXPECT_EQ(extra.value, 1) << extra.operation;
    operations.push_back(extra.operation);
  }
  const std::vector<std::string> expected = {"InstallIdleRoutine", "InstallEventHandler", "WindowMetric",
                                             "WindowMetric", "PlacePopup"};
  EXPECT_EQ(operations, expected);
}

VORK_BOTH_BINDINGS(BuildDifferences);

}  // namespace
}  // namespace vork_test
