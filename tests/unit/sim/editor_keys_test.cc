// Keys the library leaves to the editor, applied as FoxPro's editor would.
#include "sim/editor_keys.h"

#include <gtest/gtest.h>

#include "sim/key_code.h"
#include "sim/key_labels.h"

namespace sim {
namespace {

// Feeds key codes straight to ApplyEditorKey, with no host or library between, and checks the
// text, cursor, selection and modified mark of an EditorWindow. The fixture's tests share one
// starting text and write keys as labels, which Keys turns into codes and applies in order. The
// later tests build their own windows for word moves, overwrite and indent options, and the link
// between undo and the modified mark. The last one works on a bare TextBuffer. Positions are byte
// offsets, with CR and LF counted as two.
class EditorKeys : public ::testing::Test {
 protected:
  // Parses the whole text before the first key is applied, so a bad label leaves the window as it
  // was. ASSERT_TRUE needs a void function, and a failure returns from this helper alone.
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
  // Position 4 follows the LF at 3. Backspace removes both 2 and 3, which joins the lines and
  // leaves the cursor at 2.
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
  // Ctrl+Y and Esc carry codes below the blank, 0x19 and 0x1B; they must not end up in the text as
  // characters.
  Keys("{CTRL+Y}{F2}{ALT+1}{ESC}{ALT+LEFTARROW}");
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

TEST(EditorKeyMoves, WordsAndTextEnds) {
  // Words are letters, digits, '_' and the code page's letters (bytes from 0x80).
  EditorWindow w{1, "A.PRG", kProgramWindowKind, "IF m.caf\x82_1 = 2\r\n  x"};
  struct Case {
    TextPos from;
    const char *keys;
    TextPos cursor;
    std::string selected;
  };
  const Case cases[] = {
      {0, "{CTRL+RIGHTARROW}", 3, ""},
      {3, "{CTRL+RIGHTARROW}", 5, ""},                   // '.' ends a word
      {5, "{CTRL+RIGHTARROW}", 14, ""},                  // over 0x82 and '_', '=' is none
      {5, "{CTRL+RIGHTARROW}{CTRL+RIGHTARROW}", 19, ""}, // over a line end
      {19, "{CTRL+RIGHTARROW}", 20, ""},                 // the end of the text
      {20, "{CTRL+LEFTARROW}", 19, ""},
      {19, "{CTRL+LEFTARROW}", 14, ""},
      {7, "{CTRL+LEFTARROW}", 5, ""},
      {0, "{CTRL+LEFTARROW}", 0, ""},
      {8, "{CTRL+END}", 20, ""},
      {8, "{CTRL+HOME}", 0, ""},
      {8, "{CTRL+PGDN}", 20, ""},
  };
  for (const Case &c : cases) {
    // One window serves all cases, so each starts by placing the cursor anew. The keys carry no
    // Shift, hence the empty selection expected in every row.
    w.MoveCursor(c.from);
    std::vector<KeyCode> keys;
    ASSERT_TRUE(ParseKeyText(c.keys, &keys, nullptr)) << c.keys;
    for (KeyCode k : keys) ApplyEditorKey(w, k);
    EXPECT_EQ(w.cursor(), c.cursor) << c.from << " " << c.keys;
    EXPECT_EQ(w.SelectedText(), c.selected) << c.from << " " << c.keys;
  }
  // Shift with them extends the selection (the label table has no name for these).
  constexpr KeyCode kShiftCtrl = kModShift | kModCtrl;
  // The anchor is 3. Two steps right lead over 5 to 14 and select bytes 3 to 13; Ctrl+Home then
  // takes the cursor to 0 past the anchor, which leaves bytes 0 to 2 selected.
  w.MoveCursor(3);
  ApplyEditorKey(w, kKeyCtrlRight | kShiftCtrl);
  ApplyEditorKey(w, kKeyCtrlRight | kShiftCtrl);
  EXPECT_EQ(w.SelectedText(), "m.caf\x82_1 = ");
  ApplyEditorKey(w, kKeyCtrlHome | kShiftCtrl);
  EXPECT_EQ(w.SelectedText(), "IF ");
  EXPECT_EQ(w.cursor(), 0u);
}

TEST(EditorKeyModes, OverwriteStopsAtTheLineEndAndEnterKeepsTheIndent) {
  EditorWindow w{1, "A.PRG", kProgramWindowKind, "\t  ab\r\nc"};
  // The first member switches overwriting on, the second keeps the indentation on Enter.
  const EditorKeyOptions overwrite{true, false}, keepIndent{false, true};
  w.MoveCursor(3);
  // X and Y replace a and b. At Z the cursor stands before the CR, so Z is inserted and the line
  // end survives.
  for (char c : std::string("XYZ")) ApplyEditorKey(w, static_cast<KeyCode>(c), overwrite);
  EXPECT_EQ(w.Text(), "\t  XYZ\r\nc");
  ApplyEditorKey(w, kKeyEnter, keepIndent);
  EXPECT_EQ(w.Text(), "\t  XYZ\r\n\t  \r\nc");
  // Only the blanks before the cursor: Enter inside the indentation splits it.
  w.MoveCursor(1);
  ApplyEditorKey(w, kKeyEnter, keepIndent);
  EXPECT_EQ(w.Text(), "\t\r\n\t  XYZ\r\n\t  \r\nc");
  // Without options Enter copies no blanks: the cursor stood after the copied tab, so the two
  // spaces move down alone.
  ApplyEditorKey(w, kKeyEnter);
  EXPECT_EQ(w.Text(), "\t\r\n\t\r\n  XYZ\r\n\t  \r\nc");
}

TEST(EditorWindowModified, UndoBackToTheSavedTextClearsTheMark) {
  EditorWindow w{1, "A.PRG", kProgramWindowKind, "ab"};
  w.MoveCursor(2);
  ApplyEditorKey(w, 'c');
  EXPECT_EQ(w.modified(), 1);
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.modified(), 0) << "back to the text opened";
  ASSERT_TRUE(w.Redo());
  EXPECT_EQ(w.modified(), 1);
  // Moves the point of comparison: from here on "abc" counts as unmodified and the "ab" first
  // opened does not.
  w.SetModified(false);  // saved "abc"
  ApplyEditorKey(w, 'd');
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.modified(), 0) << "back to the text saved";
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.modified(), 1) << "before the text saved";
  // A change after an undo is a new text, even of the same length.
  ApplyEditorKey(w, 'x');
  EXPECT_EQ(w.modified(), 1);
}

TEST(TextBufferUndo, JoinedStepsUndoAtOnce) {
  TextBuffer t("");
  t.Insert(0, "a");
  t.Insert(1, "b");
  const uint64_t before = t.UndoState();
  ASSERT_TRUE(t.JoinLastTwoSteps());
  // Joining has to change the state value too, though the text stays the same, since the steps
  // behind it are different ones.
  EXPECT_NE(t.UndoState(), before);
  EXPECT_EQ(t.UndoStepCount(), 1u);
  t.Undo();
  EXPECT_EQ(t.Text(), "");
  // The joined step has been undone, so there are no two steps left to join.
  EXPECT_FALSE(t.JoinLastTwoSteps());
}

}  // namespace
}  // namespace sim
