// The editor and window operations as the library relies on them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "sim/host.h"

namespace sim {
namespace {

// Calls the host's Op functions as a library would, by window handle, and checks the result on the
// EditorWindow behind that handle. EditorOps opens one window with three lines, and most tests
// change it through an operation and read it back through win(). FileOps adds a temporary working
// folder for the operations that read, save and close files. The handle stays a plain number after
// its window closes, so the operations must cope with a handle that names nothing.
class EditorOps : public ::testing::Test {
 protected:
  void SetUp() override { w = host.OpenWindow("A.PRG", "one\r\ntwo\r\nthree"); }
  // Looks the handle up at each call and dereferences the result, so it must not be used once the
  // window is closed.
  EditorWindow &win() { return *host.Window(w); }
  Host host;
  WindowHandle w = 0;
};

TEST_F(EditorOps, EnvironmentReadFillsTheRecord) {
  EditorEnv e;
  // The pattern makes a field that the read leaves out show up as 0x55 bytes instead of a lucky
  // zero.
  std::memset(&e, 0x55, sizeof e);
  win().Select(5, 8);
  ASSERT_EQ(host.OpEditorEnv(w, &e, 1), 1);
  EXPECT_STREQ(e.fileName, "A.PRG");
  // The unary plus gives the check a promoted copy of the field instead of a reference into the
  // record.
  EXPECT_EQ(+e.textLength, 15u);
  EXPECT_EQ(+e.modified, 0);
  EXPECT_EQ(+e.kind, kProgramWindowKind);
  EXPECT_EQ(+e.selStart, 5u);
  EXPECT_EQ(+e.selEnd, 8u);
  EXPECT_EQ(+e.furtherPos, 5u);
}

TEST_F(EditorOps, EnvironmentWriteAppliesOnlyWhatAProgramMaySet) {
  EditorEnv e;
  // Reading first fills the record with current values, so the write below differs from the window
  // in the fields set here alone.
  host.OpEditorEnv(w, &e, 1);
  std::strcpy(e.fileName, "OTHER.PRG");
  e.textLength = 1;
  e.modified = 1;
  e.kind = 0;
  e.selStart = 2;
  e.selEnd = 1000;  // clamped
  e.furtherPos = 2;
  e.option94 = 0xFFFF;
  e.optionAE = 7;
  host.OpEditorEnv(w, &e, 0);
  EXPECT_EQ(win().fileName(), "A.PRG");
  EXPECT_EQ(win().Length(), 15u);
  EXPECT_EQ(win().modified(), 0);
  EXPECT_EQ(win().kind(), kProgramWindowKind);
  EXPECT_EQ(win().SelectionStart(), 2u);
  // 1000 is cut to the text length, and the cursor goes to the end of the selection, not to
  // furtherPos, which was 2.
  EXPECT_EQ(win().SelectionEnd(), 15u);
  EXPECT_EQ(win().cursor(), 15u);
  EXPECT_EQ(win().options().w94, 0xFFFF);
  EXPECT_EQ(win().options().wAE, 7);
  EditorEnv again;
  host.OpEditorEnv(w, &again, 1);
  EXPECT_EQ(+again.option94, 0xFFFF);
}

TEST_F(EditorOps, AClosedWindowFillsNothing) {
  EditorEnv e;
  std::memset(&e, 0, sizeof e);
  e.option8A = 9;
  host.CloseWindow(w);
  // A closed handle answers 0 and leaves the caller's record untouched, so the 9 survives. A
  // number that was not handed out behaves alike.
  EXPECT_EQ(host.OpEditorEnv(w, &e, 1), 0);
  EXPECT_EQ(+e.fileName[0], 0);
  EXPECT_EQ(+e.option8A, 9);
  EXPECT_EQ(host.OpEditorEnv(12345, &e, 1), 0);
}

TEST_F(EditorOps, PositionSelectors) {
  win().Select(1, 3);
  // The answer is the position actually reached, which is why 999 gives 15 further down.
  EXPECT_EQ(host.OpEditorPos(w, 6, kPosSetCursor), 6u);
  EXPECT_FALSE(win().HasSelection());  // moving the cursor leaves no selection
  EXPECT_EQ(host.OpEditorPos(w, 0, kPosGetCursor), 6u);
  EXPECT_EQ(host.OpEditorPos(w, 1, kPosLineStart), 5u);
  EXPECT_EQ(host.OpEditorPos(w, 2, kPosLineStart), 10u);
  EXPECT_EQ(host.OpEditorPos(w, 3, kPosLineStart), 15u);  // past the last: the text length
  EXPECT_EQ(host.OpEditorPos(w, 4, kPosLineOf), 0u);     // the CR belongs to line 0
  EXPECT_EQ(host.OpEditorPos(w, 5, kPosLineOf), 1u);
  EXPECT_EQ(host.OpEditorPos(w, 999, kPosLineOf), 2u);
  EXPECT_EQ(host.OpEditorPos(w, 999, kPosSetCursor), 15u);  // clamped
}

TEST_F(EditorOps, InsertLeavesTheCursorAfterAndMarksModified) {
  win().Select(0, 3);
  // Setting the cursor drops the selection; otherwise the insert could replace "one". The four
  // bytes go in at 5 and the cursor ends at 9.
  host.OpEditorPos(w, 5, kPosSetCursor);
  host.OpInsertText(w, "new ", 4);
  EXPECT_EQ(win().Text(), "one\r\nnew two\r\nthree");
  EXPECT_EQ(win().cursor(), 9u);
  EXPECT_FALSE(win().HasSelection());
  EXPECT_EQ(win().modified(), 1);
}

TEST_F(EditorOps, CopyIsInclusiveAndClamped) {
  char buffer[32] = {};
  // Both ends count: 5 to 7 are three bytes. The buffer is zeroed beforehand so that the string
  // compare finds an end whether or not the copy writes one.
  host.OpCopyText(w, 5, 7, buffer);
  EXPECT_STREQ(buffer, "two");
  std::memset(buffer, 0, sizeof buffer);
  host.OpCopyText(w, 10, 100, buffer);
  EXPECT_STREQ(buffer, "three");
  std::memset(buffer, 'x', sizeof buffer);
  host.OpCopyText(w, 100, 200, buffer);  // nothing exists there
  EXPECT_EQ(buffer[0], 'x');
  std::memset(buffer, 0, sizeof buffer);
  // Adding one to this end in 32-bit arithmetic wraps to 0 and would make the range look empty, so
  // the end has to be cut to the text first.
  host.OpCopyText(w, 0, 0xFFFFFFFF, buffer);  // the widest range: the whole text
  EXPECT_STREQ(buffer, "one\r\ntwo\r\nthree");
}

TEST_F(EditorOps, SelectPutsTheCursorAtTheEndAndDeleteAtTheStart) {
  // Here the end is exclusive, unlike in OpCopyText: 5 to 10 are the five bytes of "two" and its
  // line end.
  host.OpSelect(w, 5, 10);
  EXPECT_EQ(win().cursor(), 10u);
  EXPECT_EQ(win().SelectedText(), "two\r\n");
  host.OpDeleteSelection(w);
  EXPECT_EQ(win().Text(), "one\r\nthree");
  EXPECT_EQ(win().cursor(), 5u);
  EXPECT_FALSE(win().HasSelection());
}

TEST_F(EditorOps, ClipboardCopiesTheSelectionAndPastesAtTheCursor) {
  host.OpSelect(w, 0, 5);
  host.OpClipboard(w, kClipboardCopy);
  EXPECT_EQ(host.clipboard(), "one\r\n");
  host.OpEditorPos(w, 10, kPosSetCursor);
  host.OpClipboard(w, kClipboardPaste);
  EXPECT_EQ(win().Text(), "one\r\ntwo\r\none\r\nthree");
  EXPECT_EQ(win().cursor(), 15u);
}

TEST_F(EditorOps, ScrollingAndVisibility) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\r\n";
  const WindowHandle big = host.OpenWindow("BIG.PRG", text);
  EditorWindow &b = *host.Window(big);
  const TextPos line60 = b.text().LineStart(60);
  EXPECT_EQ(host.OpPosVisible(big, 0), 1);
  EXPECT_EQ(host.OpPosVisible(big, line60), 0);
  host.OpScrollTo(big, line60);
  EXPECT_EQ(host.OpPosVisible(big, line60), 1);
  EXPECT_EQ(host.OpPosVisible(big, 0), 0);
}

TEST_F(EditorOps, WindowGeometry) {
  // The operation takes the column before the row, while WindowGeometry lists the row first: 10, 5
  // here becomes 5, 10 there.
  host.OpWindowPlace(w, 10, 5, kPlaceMove);
  host.OpWindowPlace(w, 40, 12, kPlaceSize);
  EXPECT_EQ(host.OpWindowMetric(w, kMetricTopRow), 5);
  EXPECT_EQ(host.OpWindowMetric(w, kMetricLeftColumn), 10);
  EXPECT_EQ(win().geometry(), (WindowGeometry{5, 10, 40, 12}));
  host.OpWindowText(w, "PROCEDURE Calc");
  EXPECT_EQ(win().label(), "PROCEDURE Calc");
  EXPECT_EQ(host.log().windowPlacements.size(), 2u);
}

class FileOps : public EditorOps {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("vork-sim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Taken before the change of folder, so that TearDown can return. The base SetUp runs last,
    // with relative names such as A.PRG already pointing into the temporary folder.
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    EditorOps::SetUp();
  }
  void TearDown() override {
    // Leaves the folder before removing it, or the process would stay in a folder that is gone.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  // Binary mode keeps CR LF as written. A missing file reads as empty, so tests that care about
  // absence ask the file system.
  static std::string Read(const char *name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir, previous;
};

TEST_F(FileOps, SaveWritesTheTextAndClearsModified) {
  host.OpInsertText(w, "x", 1);
  host.OpSaveEditor(w);
  EXPECT_EQ(Read("A.PRG"), "xone\r\ntwo\r\nthree");
  EXPECT_EQ(win().modified(), 0);
}

TEST_F(FileOps, OpenEditorReadsTheFileAndComesToTheFront) {
  { std::ofstream("K.PRG", std::ios::binary) << "text\r\n"; }
  const WindowHandle k = host.OpOpenEditor("K.PRG", 2);
  ASSERT_NE(k, 0u);
  EXPECT_EQ(host.windows().FrontHandle(), k);
  EXPECT_EQ(host.Window(k)->Text(), "text\r\n");
  EXPECT_EQ(host.Window(k)->openMode(), 2);
  // A file that does not exist still opens a window, with empty text.
  const WindowHandle missing = host.OpOpenEditor("NONE.PRG", 0);
  EXPECT_EQ(host.Window(missing)->Text(), "");
}

TEST_F(FileOps, CloseAsksForAModifiedWindowUnlessOptionTwo) {
  host.OpInsertText(w, "x", 1);
  int asked = 0;
  host.SetCloseConfirmer([&](const EditorWindow &) {
    ++asked;
    return CloseAnswer::Cancel;
  });
  // Cancel keeps the window and answers 1; a finished close answers 0.
  EXPECT_EQ(host.OpCloseEditor(w, 0), 1);  // still open
  EXPECT_NE(host.Window(w), nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(host.OpCloseEditor(w, kCloseWithoutAsking), 0);
  EXPECT_EQ(host.Window(w), nullptr);
  EXPECT_EQ(asked, 1);
  // The forced close neither asked nor saved, so the inserted x is lost and no file appears.
  EXPECT_FALSE(std::filesystem::exists("A.PRG"));
}

TEST_F(FileOps, TheDefaultAnswerSaves) {
  host.OpInsertText(w, "x", 1);
  // With no confirmer set and no answer queued, the close writes the file. The queued Discard
  // below replaces that answer for the second window.
  EXPECT_EQ(host.OpCloseEditor(w, 0), 0);
  EXPECT_EQ(Read("A.PRG"), "xone\r\ntwo\r\nthree");
  const WindowHandle b = host.OpenWindow("B.PRG", "b");
  host.Window(b)->InsertAtCursor("y");
  host.QueueCloseAnswer(CloseAnswer::Discard);
  EXPECT_EQ(host.OpCloseEditor(b, 0), 0);
  EXPECT_FALSE(std::filesystem::exists("B.PRG"));
}

TEST(CommandWindow, IsKindZero) {
  Host host;
  const WindowHandle c = host.OpenCommandWindow();
  EditorEnv e;
  host.OpEditorEnv(c, &e, 1);
  EXPECT_EQ(+e.kind, kCommandWindowKind);
  EXPECT_STREQ(e.fileName, "Command");
}

}  // namespace
}  // namespace sim
