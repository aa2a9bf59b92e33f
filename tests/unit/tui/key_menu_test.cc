#include "tui/key_menu.h"

#include <gtest/gtest.h>

#include "support/library_fixture.h"

namespace tui {
namespace {

// A label the key-label table does not know would make its row dead.
TEST(KeyMenu, EveryRowNamesAKeyAndActionsAreFoundByCode) {
  for (std::span<const MenuKey> table : {EditorKeys(), LibraryKeys()}) {
    for (const MenuKey &k : table) EXPECT_NE(k.Code(), 0) << k.label;
  }
  EXPECT_TRUE(IsMenuKey(0x0144));             // F10
  EXPECT_TRUE(IsMenuKey(kModCtrl | 0x1D));    // Ctrl+], for terminals without F10
  EXPECT_EQ(ActionOfKey(0x201A), EditorAction::Undo);
  EXPECT_EQ(ActionOfKey(0x2175), EditorAction::EditorKey);  // Ctrl+End, the stand-in's editor's
  EXPECT_EQ(ActionOfKey(0x2019), EditorAction::None);  // Ctrl+Y is the library's
}

class KeyMenuBindings : public vork_test::LibraryFixture {};

// Each row's VORKCALL command reads the key the row lists, so a number that
// names another hot key's command cannot go unseen.
TEST_F(KeyMenuBindings, EachRowsCommandReadsTheKeyItLists) {
  SwitchOn();
  for (const MenuKey &k : LibraryKeys()) {
    if (k.binding == 0) continue;
    EXPECT_EQ(VorkCall(k.binding).integer, k.Code()) << k.label;
  }
}

}  // namespace
}  // namespace tui
