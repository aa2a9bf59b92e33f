// The idle routine's autosave clock.
#include <gtest/gtest.h>

#include "unit/host/in_process_library.h"

namespace vork_test {
namespace {

class Autosave : public BothBuilds {
 protected:
  void SetUp() override {
    w = lib.OpenServed("A.PRG", "abc\r\n");
    lib.Vorkcall({FoxValue::Int(0), FoxValue::Bool(true)});
    lib.host.FrontWindow()->SetModified(true);
  }
  size_t Saves() { return lib.host.log().saves.size(); }
  WindowHandle w = 0;
};

TEST_P(Autosave, SavesOnceAfterTheQuietInterval) {
  lib.host.Idle(1);  // the activity of the activation starts the clock
  lib.host.Idle(5399);
  EXPECT_EQ(Saves(), 0u);
  lib.host.Idle(1);
  EXPECT_EQ(Saves(), 1u);
  lib.host.FrontWindow()->SetModified(true);
  lib.host.Idle(6000);  // the save counts as activity and restarts the clock
  EXPECT_EQ(Saves(), 2u);
}

TEST_P(Autosave, UnmodifiedTextIsNotSaved) {
  lib.host.FrontWindow()->SetModified(false);
  lib.host.Idle(6000);
  EXPECT_EQ(Saves(), 0u);
}

TEST_P(Autosave, ActivityRestartsTheClock) {
  lib.host.Idle(5000);
  lib.host.PressKey(0x14B);  // Left
  lib.host.Idle(5000);
  EXPECT_EQ(Saves(), 0u);
  lib.host.Idle(401);
  EXPECT_EQ(Saves(), 1u);
}

TEST_P(Autosave, ClockFaultsTriggerNoSave) {
  lib.host.Idle(1);
  const uint32_t start = lib.host.machine().ticks();
  lib.host.machine().SetTicks(start + 70000);  // 65,536 ticks or more
  lib.host.Idle(1);
  lib.host.machine().SetTicks(start - 100);  // earlier than the start
  lib.host.Idle(1);
  EXPECT_EQ(Saves(), 0u);
}

TEST_P(Autosave, ZeroMinutesSavesAtTheFirstIdleAfterTheStart) {
  lib.Vorkcall({FoxValue::Int(1), FoxValue::Int(0)});
  lib.host.Idle(1);
  EXPECT_EQ(Saves(), 0u);
  lib.host.Idle(1);
  EXPECT_EQ(Saves(), 1u);
}

TEST_P(Autosave, OffOrUnservedNeverSaves) {
  lib.Vorkcall({FoxValue::Int(0), FoxValue::Bool(false)});
  lib.host.Idle(6000);
  lib.Vorkcall({FoxValue::Int(0), FoxValue::Bool(true)});
  lib.host.OpenWindow("", "x");
  lib.host.Idle(6000);
  EXPECT_EQ(Saves(), 0u);
}

VORK_BOTH_BUILDS(Autosave);

}  // namespace
}  // namespace vork_test
