// The idle routine's autosave clock.
#include <gtest/gtest.h>

#include "unit/host/foundation_fixture.h"

namespace vork_test {
namespace {

// Runs the idle routine over simulated ticks and counts the saves in the host's log. SetUp leaves
// autosave on, a served window in front and its text modified, so a save falls due unless a test
// changes something. The clock starts at the first idle tick after activity, and a save needs
// 5,400 ticks from that start.
class Autosave : public Foundation {
 protected:
  void SetUp() override {
    Foundation::SetUp();
    w = OpenServed("A.PRG", "abc\r\n");
    Vorkcall({FoxValue::Int(0), FoxValue::Bool(true)});
    Window().SetModified(true);
  }
  size_t Saves() { return host().log().saves.size(); }
  WindowHandle w = 0;
};

TEST_P(Autosave, SavesOnceAfterTheQuietInterval) {
  host().Idle(1);  // the activity of the activation starts the clock
  host().Idle(5399);
  EXPECT_EQ(Saves(), 0u);
  host().Idle(1);
  EXPECT_EQ(Saves(), 1u);
  Window().SetModified(true);
  host().Idle(6000);  // the save counts as activity and restarts the clock
  EXPECT_EQ(Saves(), 2u);
}

TEST_P(Autosave, UnmodifiedTextIsNotSaved) {
  Window().SetModified(false);
  host().Idle(6000);
  EXPECT_EQ(Saves(), 0u);
}

TEST_P(Autosave, ActivityRestartsTheClock) {
  host().Idle(5000);
  host().PressKey(0x14B);  // Left
  host().Idle(5000);
  EXPECT_EQ(Saves(), 0u);
  // The tick after the key starts the clock, so 5,000 ticks leave 4,999 elapsed; 401 more make
  // 5,400.
  host().Idle(401);
  EXPECT_EQ(Saves(), 1u);
}

TEST_P(Autosave, ClockFaultsTriggerNoSave) {
  host().Idle(1);
  const uint32_t start = host().machine().ticks();
  host().machine().SetTicks(start + 70000);  // 65,536 ticks or more
  host().Idle(1);
  host().machine().SetTicks(start - 100);  // earlier than the start
  host().Idle(1);
  EXPECT_EQ(Saves(), 0u);
}

TEST_P(Autosave, ZeroMinutesSavesAtTheFirstIdleAfterTheStart) {
  Vorkcall({FoxValue::Int(1), FoxValue::Int(0)});
  host().Idle(1);
  EXPECT_EQ(Saves(), 0u);
  host().Idle(1);
  EXPECT_EQ(Saves(), 1u);
}

TEST_P(Autosave, OffOrUnservedNeverSaves) {
  Vorkcall({FoxValue::Int(0), FoxValue::Bool(false)});
  host().Idle(6000);
  // Autosave goes back on before the nameless window opens, so the second wait tests the unserved
  // window, not the switch.
  Vorkcall({FoxValue::Int(0), FoxValue::Bool(true)});
  host().OpenWindow("", "x");
  host().Idle(6000);
  EXPECT_EQ(Saves(), 0u);
}

VORK_BOTH_BINDINGS(Autosave);

}  // namespace
}  // namespace vork_test
