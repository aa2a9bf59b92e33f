// Second-look cases for activation and the command bracket: which record fields
// are cleared before each read, and when the bracket's marks are set.
#include <gtest/gtest.h>

#include "editor/served_window_list.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

class ActivationAudit : public Foundation {
 protected:
  void Activate(WindowHandle w) {
    HostEvent e{};
    e.kind = kEventActivate;
    host().SendEvent(w, e);
  }
  void Dirty() {
    EditorEnv &env = gLibrary.host.env;
    env.fileName[0] = 'Z';
    env.option8A = 0x11;
    env.optionB0 = 0x22;
    env.kind = 0x33;
  }
};

// The host fills in nothing for a window it does not know: what is tested
// afterwards must have been cleared first, or a stale name would serve it.
TEST_P(ActivationAudit, UnknownWindowReadsAsHavingNoFileName) {
  OpenServed("A.PRG", "a\r\n");
  Dirty();
  Activate(0x7777);
  const EditorEnv env = gLibrary.host.env;
  EXPECT_EQ(env.fileName[0], 0);
  EXPECT_EQ(uint16_t{env.option8A}, 0);
  EXPECT_EQ(uint16_t{env.optionB0}, 0);
  EXPECT_EQ(uint16_t{env.kind}, 0);
  EXPECT_FALSE(TestFlag(kWindowServed));
  EXPECT_EQ(gLibrary.host.currentWindow, 0u);
}

// Pruning reads the list from last to first and clears the name, 0xB0 and
// 0xF6 before each read, but not 0x8A.
TEST_P(ActivationAudit, PruningClearsNameB0AndKindOnly) {
  const WindowHandle closed = OpenServed("X.PRG", "x\r\n");
  const WindowHandle a = host().OpenWindow("A.PRG", "a\r\n");
  Window(a).options().w8A = 0x44;
  Window(a).options().wB0 = 0x55;
  host().windows().Close(closed);
  Activate(a);  // reads A, then A again while pruning, then the closed window last
  const EditorEnv env = gLibrary.host.env;
  EXPECT_EQ(env.fileName[0], 0);
  EXPECT_EQ(uint16_t{env.option8A}, 0x44);
  EXPECT_EQ(uint16_t{env.optionB0}, 0);
  EXPECT_EQ(uint16_t{env.kind}, 0);
  EXPECT_EQ(ServedWindowPosition(closed), kNotListed);
  EXPECT_EQ(ServedWindowPosition(a), 0);
}

VORK_BOTH_BINDINGS(ActivationAudit);

class BracketAudit : public Foundation {
 protected:
  const std::vector<sim::CommandMarkRecord> &Marks() { return host().log().commandMarks; }
};

// Alt+digit inserts a scrap without the bracket; a command that leaves no
// current window gets its begin mark but no end mark.
TEST_P(BracketAudit, MarksOnlyAroundHotKeysAndOnlyWithACurrentWindow) {
  const WindowHandle w = OpenServed("A.PRG", "a\r\n");
  host().log().commandMarks.clear();
  Press(0x4178);  // Alt+1
  EXPECT_TRUE(Marks().empty());
  Press(0x2017);  // Ctrl+W on an unchanged window closes it
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0].mark, -1);
  EXPECT_EQ(Marks()[0].window, w);
}

VORK_BOTH_BINDINGS(BracketAudit);

}  // namespace
}  // namespace vork_test
