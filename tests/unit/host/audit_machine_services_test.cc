// Second-look cases for the PC services: what the keyboard poll takes.
#include <gtest/gtest.h>

#include "host/host.h"
#include "machine/pc_services.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

// A keyboard whose waiting key is set by the test, over the stand-in's callbacks.
struct FakeKeyboard {
  static inline uint16_t waiting = 0;
  static inline int taken = 0;
  static uint16_t Peek() { return waiting; }
  static uint16_t Take() {
    ++taken;
    const uint16_t word = waiting;
    waiting = 0;
    return word;
  }
};

class EscPollAudit : public Foundation {
 protected:
  void SetUp() override {
    Foundation::SetUp();
    wrapped_ = Host();
    wrapped_.KeyboardPeek = FakeKeyboard::Peek;
    wrapped_.KeyboardTake = FakeKeyboard::Take;
    real_ = &Host();
    const BuildCallForms forms = BuildForms();
    AttachHost(&wrapped_, &forms);
    FakeKeyboard::taken = 0;
  }
  void TearDown() override {
    const BuildCallForms forms = BuildForms();
    AttachHost(real_, &forms);
    Foundation::TearDown();
  }
  HostCallbacks wrapped_{};
  const HostCallbacks *real_ = nullptr;
};

// Only the Esc key itself (scan code 1, character 27) is taken; Ctrl+[ gives
// the same character from another key and stays waiting.
TEST_P(EscPollAudit, TakesOnlyTheEscKeyWord) {
  FakeKeyboard::waiting = 0x1A1B;  // Ctrl+[
  EXPECT_FALSE(TakeWaitingEscape());
  EXPECT_EQ(FakeKeyboard::taken, 0);
  FakeKeyboard::waiting = 0x011B;
  EXPECT_TRUE(TakeWaitingEscape());
  EXPECT_EQ(FakeKeyboard::taken, 1);
}

VORK_BOTH_BINDINGS(EscPollAudit);

}  // namespace
}  // namespace vork_test
