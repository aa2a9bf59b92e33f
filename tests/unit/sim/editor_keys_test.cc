// Keys the library leaves to the editor, applied as FoxPro's editor would.
#include "sim/editor_keys.h"

#include <gtest/gtest.h>

#include "sim/key_code.h"
#include "sim/key_labels.h"

namespace sim {
namespace {

class EditorKeys : public ::testing::Test {
 protected:
  void Keys(std::string_view text) {
    std::vector<KeyCode> keys;
    ASSERT_TRUE(ParseKeyText(text, &keys, nullptr));
    for (KeyCode k : keys) ApplyEditorKey(w, k);
  }
  EditorWindow w{1, "A.PRG", kProgramWindowKind, "ab\r\ncdef\r\ng"};
};

TEST_F(EditorKeys, TypingReplacesTheSelection) {
  w.Select(0, 2);
  Keys("XY");
  EXPECT_EQ(w.Text(), "XY\r\ncdef\r\ng");
  EXPECT_EQ(w.cursor(), 2u);
  EXPECT_EQ(w.modified(), 1);
}

TEST_F(EditorKeys, EnterInsertsCrLfAndTabATab) {
  w.MoveCursor(1);
  Keys("{ENTER}{TAB}");
  EXPECT_EQ(w.Text(), "a\r\n\tb\r\ncdef\r\ng");
}

TEST_F(EditorKeys, BackspaceAndDelTakeACrLfPairAsOne) {
  w.MoveCursor(4);  // start of line 1
  Keys("{BACKSPACE}");
  EXPECT_EQ(w.Text(), "abcdef\r\ng");
  EXPECT_EQ(w.cursor(), 2u);
  w.MoveCursor(6);  // before CR LF
  Keys("{DEL}");
  EXPECT_EQ(w.Text(), "abcdefg");
}

TEST_F(EditorKeys, ArrowsStepOverALineEnd) {
  w.MoveCursor(2);
  Keys("{RIGHTARROW}");
  EXPECT_EQ(w.cursor(), 4u);
  Keys("{LEFTARROW}");
  EXPECT_EQ(w.cursor(), 2u);
}

TEST_F(EditorKeys, UpAndDownKeepTheColumn) {
  w.MoveCursor(7);  // line 1, column 3
  Keys("{DNARROW}");
  EXPECT_EQ(w.LineColumnOf(w.cursor()), (LineColumn{2, 1}));  // line 2 is shorter
  Keys("{UPARROW}");
  EXPECT_EQ(w.LineColumnOf(w.cursor()), (LineColumn{1, 3}));
  Keys("{UPARROW}");
  EXPECT_EQ(w.LineColumnOf(w.cursor()), (LineColumn{0, 2}));
}

TEST_F(EditorKeys, HomeEndAndShiftExtends) {
  w.MoveCursor(6);
  Keys("{HOME}");
  EXPECT_EQ(w.cursor(), 4u);
  Keys("{SHIFT+END}");
  EXPECT_EQ(w.SelectedText(), "cdef");
  Keys("{SHIFT+DNARROW}");
  EXPECT_EQ(w.SelectedText(), "cdef\r\ng");
  Keys("{LEFTARROW}");
  EXPECT_FALSE(w.HasSelection());
}

TEST_F(EditorKeys, OtherKeysDoNothing) {
  Keys("{CTRL+Y}{F2}{ALT+1}{ESC}{CTRL+LEFTARROW}");
  EXPECT_EQ(w.Text(), "ab\r\ncdef\r\ng");
  EXPECT_EQ(w.modified(), 0);
}

TEST_F(EditorKeys, PageKeysMoveByTheViewHeight) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "x\r\n";
  EditorWindow big(2, "B.PRG", kProgramWindowKind, text);
  big.Resize(80, 12);  // ten lines in view
  ApplyEditorKey(big, kKeyPageDown);
  EXPECT_EQ(big.LineColumnOf(big.cursor()).line, 10u);
  EXPECT_TRUE(big.PosVisible(big.cursor()));
  ApplyEditorKey(big, kKeyPageUp);
  EXPECT_EQ(big.cursor(), 0u);
}

}  // namespace
}  // namespace sim
