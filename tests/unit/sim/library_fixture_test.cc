// The fixtures and the host's side of loading: both deliverables, in-process
// and from their module files, present the six-entry table, switch on and off,
// and are released as FoxPro releases them.
#include "support/library_fixture.h"

#include <gtest/gtest.h>

namespace vork_test {
namespace {

// Checks that each build of the library loads, shows the same six entries, switches on and off,
// and leaves nothing behind at release. InProcess runs against the library linked into the test
// and FromModule against the built module files; each test runs once per binding, and GetParam
// tells which. The fixtures supply the host and the helpers such as SwitchOn and Type.
const std::string kSeparator(11, '\xC4');

// Stops at a wrong size before any entry is indexed. The descriptor "I,.?,.?" asks for one integer
// and allows two more arguments, which matches the count of 3.
void ExpectTheTable(const std::vector<sim::TableEntry> &f) {
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0].name, "The VORK tm");
  EXPECT_EQ(f[1].name, kSeparator);
  EXPECT_EQ(f[1].parameterCount, kReleaseEntryCount);
  EXPECT_EQ(f[2].name, "VORKON");
  EXPECT_EQ(f[3].name, "VORKOFF");
  EXPECT_EQ(f[4].name, "VORKCALL");
  EXPECT_EQ(f[4].parameterCount, 3);
  EXPECT_EQ(f[4].descriptor, "I,.?,.?");
  EXPECT_EQ(f[5].name, "VORKVER");
}

class InProcess : public BothBindings {};

TEST_P(InProcess, PresentsTheTableAndSwitchesOnOnce) {
  ExpectTheTable(host().functions());
  EXPECT_EQ(host().libraryKind(), GetParam() == Binding::Dos ? sim::ModuleKind::Dos : sim::ModuleKind::Win);
  EXPECT_EQ(Version(), sim::FoxValue::Text("VORKDEMO - Ver 1.05"));
  EXPECT_EQ(SwitchOn(), sim::FoxValue::Bool(true));
  // Switching on twice is harmless: the second call answers false and the routines stay installed.
  EXPECT_EQ(SwitchOn(), sim::FoxValue::Bool(false));
  EXPECT_TRUE(host().eventHandlerInstalled());
  EXPECT_TRUE(host().idleRoutineInstalled());
}

TEST_P(InProcess, TheWindowsBuildPassesItsExtraArgument) {
  SwitchOn();
  const std::vector<sim::ExtraArgumentRecord> &x = log().extraArguments;
  // The DOS form has no such argument, so its log must stay empty and the checks below do not
  // apply.
  if (GetParam() == Binding::Dos) {
    EXPECT_TRUE(x.empty());
    return;
  }
  ASSERT_EQ(x.size(), 2u);
  EXPECT_EQ(x[0].operation, "InstallIdleRoutine");
  EXPECT_EQ(x[1].operation, "InstallEventHandler");
  EXPECT_EQ(x[0].value, 1);
  EXPECT_EQ(x[1].value, 1);
}

TEST_P(InProcess, ReleaseSwitchesOffAndFreesWhatTheLibraryHeld) {
  SwitchOn();
  // Makes sure that something is held, or the zero after the release would prove nothing.
  EXPECT_GT(memory().LiveCount(), 0u);  // the scraps
  EXPECT_TRUE(host().ReleaseLibrary());
  EXPECT_FALSE(host().eventHandlerInstalled());
  EXPECT_FALSE(host().idleRoutineInstalled());
  EXPECT_EQ(memory().LiveCount(), 0u);
  EXPECT_TRUE(log().faults.empty());
  // Just the Windows form has an exit function to give an answer.
  EXPECT_EQ(host().lastExitAnswer().has_value(), GetParam() == Binding::Win);
}

TEST_P(InProcess, EachTestStartsFromTheLibraryAsLoaded) {
  // Run after a test that switched on: a fresh state is off again.
  EXPECT_EQ(SwitchOff(), sim::FoxValue::Bool(false));
}

TEST_P(InProcess, TypedKeysReachAServedWindow) {
  SwitchOn();
  OpenWindow("A.PRG", "one\r\ntwo\r\n");
  SetCursor({0, 1});
  Type("x");
  EXPECT_EQ(Text(), "oxne\r\ntwo\r\n");
  EXPECT_EQ(CursorLineColumn(), (sim::LineColumn{0, 2}));
}

INSTANTIATE_TEST_SUITE_P(All, InProcess, kBothBindings, BindingName);

class FromModule : public ModuleBothBindings {};

TEST_P(FromModule, LoadsTheBuiltModule) {
  ExpectTheTable(host().functions());
  EXPECT_EQ(SwitchOn(), sim::FoxValue::Bool(true));
  EXPECT_EQ(Version(), sim::FoxValue::Text("VORKDEMO - Ver 1.05"));
}

TEST_P(FromModule, EveryTestGetsAFreshInstance) {
  // Together with the test above this switches on twice per binding; a shared instance would
  // answer false the second time.
  EXPECT_EQ(SwitchOn(), sim::FoxValue::Bool(true));  // not on from the test before
}

INSTANTIATE_TEST_SUITE_P(All, FromModule, kBothBindings, BindingName);

}  // namespace
}  // namespace vork_test
