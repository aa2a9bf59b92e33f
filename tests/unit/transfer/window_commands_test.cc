// Ctrl+N (backup copy), Ctrl+H (tiling), Ctrl+F11/F12 (cycling) and Ctrl+W
// (closing) on the stand-in's windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editing/backup_copy.h"
#include "editing/block_transfer.h"
#include "editor/served_window_list.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

TEST(BackupName, ReplacesTheLastComponentsExtension) {
  struct Case {
    std::string name;
    std::string backup;  // empty: refused
  };
  const std::string longest(75, 'n');  // with ".BAK", 79 characters
  // Only a dot after the last '/' or '\\' starts an extension, so "dir.d/FILE" gains one instead
  // of losing part of its directory. The limit applies to the name formed: 75 + 4 = 79 characters
  // pass, 76 + 4 = 80 are refused. A path with no last component is refused as well.
  const Case cases[] = {
      {"MAIN.PRG", "MAIN.BAK"},
      {"main.prg", "main.BAK"},
      {"A.B.C", "A.B.BAK"},
      {"COPY.BAK", "COPY.BAK"},
      {"NOEXT", "NOEXT.BAK"},
      {"DOT.", "DOT.BAK"},
      {"dir.d/FILE", "dir.d/FILE.BAK"},
      {"C:\\PRG.V2\\MAIN", "C:\\PRG.V2\\MAIN.BAK"},
      {"src/MAIN.PRG", "src/MAIN.BAK"},
      {longest + ".PRG", longest + ".BAK"},
      {longest + "x.PRG", ""},
      {"", ""},
      {"dir/", ""},
  };
  for (const Case &c : cases) {
    // The filling shows that a refused call leaves the caller's buffer as it was.
    char out[kFileNameFieldSize] = "untouched";
    const bool formed = FormBackupName(c.name, out, sizeof out);
    EXPECT_EQ(formed, !c.backup.empty()) << c.name;
    EXPECT_EQ(out, c.backup.empty() ? "untouched" : c.backup) << c.name;
  }
}

class WindowCommands : public Foundation {
 protected:
  void SetUp() override {
    Foundation::SetUp();
    SwitchOn();
  }
  // The window the library takes as current. The host keeps its own front window, reached through
  // Window(), and several tests check that the two agree.
  WindowHandle Current() const { return gLibrary.host.currentWindow; }
  std::vector<WindowHandle> Served() const {
    // Only the first count entries are in use, so the copy stops there.
    const ServedWindowList &list = gLibrary.host.served;
    return {list.windows.begin(), list.windows.begin() + list.count};
  }
  // The key's result word as the event handler answers it.
  uint16_t KeyResult(KeyCode key) {
    HostEvent event{};
    event.kind = 2;
    // A key code holds the modifiers in its top four bits and the key in the lower twelve: 0x2017
    // becomes key 0x017 with modifiers 0x2000. The event goes to the front window, so one must be
    // open.
    event.key = key & 0x0FFF;
    event.modifiers = key & 0xF000;
    return host().SendEvent(host().FrontWindow()->handle(), event);
  }
};

TEST_P(WindowCommands, CtrlNSavesTheWholeTextAsBakAndOpensIt) {
  WriteFile("MAIN.BAK", "older copy");
  const WindowHandle w = OpenWindow("MAIN.PRG", "one\r\ntwo\r\n");
  // One selected character, to show that Ctrl+N writes the whole text and not the selection.
  Select({0, 1}, {0, 2});
  Type("{CTRL+N}");
  EXPECT_EQ(ReadFile("MAIN.BAK"), "one\r\ntwo\r\n");
  sim::EditorWindow &copy = Window();
  ASSERT_NE(copy.handle(), w);
  EXPECT_EQ(copy.fileName(), "MAIN.BAK");
  EXPECT_EQ(copy.openMode(), 2);
  EXPECT_EQ(copy.options().w9A, 1);
  EXPECT_EQ(copy.options().wA0, 0xFFFF);
  EXPECT_EQ(copy.options().wAE, 0);
  EXPECT_EQ(Current(), copy.handle());
  EXPECT_EQ(Text(w), "one\r\ntwo\r\n");
  EXPECT_EQ(copy.cursor(), 10u) << "the record applied still has its start at the text's end";

  // In the copy's own window the copy is written to itself.
  Type("x{CTRL+N}");
  EXPECT_EQ(ReadFile("MAIN.BAK"), "one\r\ntwo\r\nx");
}

TEST_P(WindowCommands, CtrlNChangesNoFileALinkOfTheCopysNameLeadsTo) {
  WriteFile("OTHER.TXT", "other file");
  // Both names lead to the content of OTHER.TXT. Writing through either would overwrite it, so the
  // copy has to become a file of its own under the backup name.
  std::filesystem::create_symlink("OTHER.TXT", "SYM.BAK");
  std::filesystem::create_hard_link("OTHER.TXT", "HARD.BAK");
  for (const char *stem : {"SYM", "HARD"}) {
    const std::string backup = std::string(stem) + ".BAK";
    OpenWindow(std::string(stem) + ".PRG", "new text\r\n");
    Type("{CTRL+N}");
    EXPECT_EQ(gLibrary.settings.transferResult, kTransferDone) << stem;
    EXPECT_EQ(ReadFile(backup), "new text\r\n") << stem;
    // symlink_status looks at the name itself without following it, so a symbolic link left in
    // place would fail here. A hard link still shared with OTHER.TXT would show in the count below
    // as more than 1.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(backup))) << stem;
    EXPECT_EQ(std::filesystem::hard_link_count(backup), 1u) << stem;
    EXPECT_EQ(ReadFile("OTHER.TXT"), "other file") << stem;
  }
}

TEST_P(WindowCommands, CtrlNOpensNothingWhenTheCopyIsNotWritten) {
  OpenWindow("MAIN.PRG", "text\r\n");
  // Counted after the source window is open, so any further window could only be the copy.
  const size_t windows = host().windows().Count();
  machine().AddFileFault({1, kFileOpCreate, kFileFaultFail});
  Type("{CTRL+N}");
  EXPECT_EQ(gLibrary.settings.transferResult, kTransferNoFile);
  EXPECT_EQ(host().windows().Count(), windows);

  // An empty text has nothing to write either.
  OpenWindow("EMPTY.PRG", "");
  Type("{CTRL+N}");
  EXPECT_EQ(gLibrary.settings.transferResult, kTransferNothing);
  EXPECT_FALSE(FileExists("EMPTY.BAK"));
}

TEST_P(WindowCommands, CtrlNRefusesANameItCannotForm) {
  const std::string name = std::string(90, 'L') + ".PRG";
  OpenWindow(name, "text\r\n");
  // A known transfer name is set first. It must survive, which shows that the refusal comes before
  // Ctrl+N changes the transfer settings.
  Vorkcall({I(23), C("KEEP.TXT")});
  Type("{CTRL+N}");
  EXPECT_EQ(gLibrary.settings.transferResult, kTransferNoFile);
  EXPECT_STREQ(gLibrary.settings.transferFileName, "KEEP.TXT");
  EXPECT_EQ(Window().fileName(), name);
}

TEST_P(WindowCommands, CtrlHAlternatesSideBySideAndAboveEachOther) {
  const WindowHandle a = OpenWindow("A.PRG", "a1\r\na2\r\n");
  const WindowHandle b = OpenWindow("B.PRG", "b1\r\n");
  SetCursor({1, 1}, a);
  Type("{CTRL+H}");
  Type("{CTRL+H}");
  // Each press logs four records, two per window: mode 0 gives the column and row of its corner,
  // mode 1 its width and height. Row 0 stays free, so 24 rows remain of 25. Side by side each
  // window gets 80 / 2 = 40 columns; stacked, each gets 24 / 2 = 12 rows and the second starts at
  // row 1 + 12 = 13.
  const std::vector<sim::WindowPlaceRecord> expected = {
      {a, 0, 1, 0}, {a, 40, 24, 1}, {b, 40, 1, 0}, {b, 40, 24, 1},
      {a, 0, 1, 0}, {a, 80, 12, 1}, {b, 0, 13, 0}, {b, 80, 12, 1},
  };
  const std::vector<sim::WindowPlaceRecord> &placed = log().windowPlacements;
  ASSERT_EQ(placed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(placed[i].window, expected[i].window) << i;
    EXPECT_EQ(placed[i].column, expected[i].column) << i;
    EXPECT_EQ(placed[i].row, expected[i].row) << i;
    EXPECT_EQ(placed[i].mode, expected[i].mode) << i;
  }
  // The cursor was at 5, one behind the start of the second line at 4.
  EXPECT_EQ(Cursor(a), 4u) << "to the start of its line";
  EXPECT_EQ(Current(), b);
  size_t extras = 0;
  for (const sim::ExtraArgumentRecord &extra : log().extraArguments) {
    if (extra.operation == "WindowPlace") {
      EXPECT_EQ(extra.value, 1);
      ++extras;
    }
  }
  // Under one binding each placement carries an extra argument of 1, eight in all; under the other
  // there is none.
  EXPECT_EQ(extras, windows() ? expected.size() : 0u);
}

TEST_P(WindowCommands, CtrlHUsesTheScreenSizeAndNeedsExactlyTwoWindows) {
  machine().SetScreenSize(132, 43);
  OpenWindow("A.PRG");
  Type("{CTRL+H}");
  EXPECT_TRUE(log().windowPlacements.empty());
  OpenWindow("B.PRG");
  Type("{CTRL+H}");
  ASSERT_EQ(log().windowPlacements.size(), 4u);
  // Record 2 is the second window's corner, at 132 / 2 = 66, and record 3 its size, 43 - 1 = 42
  // rows high.
  EXPECT_EQ(log().windowPlacements[2].column, 66);
  EXPECT_EQ(log().windowPlacements[3].row, 42);
  OpenWindow("C.PRG");
  Type("{CTRL+H}");
  EXPECT_EQ(log().windowPlacements.size(), 4u);
}

TEST_P(WindowCommands, CtrlF12AndCtrlF11CycleThroughTheServedWindows) {
  const WindowHandle a = OpenWindow("A.PRG");
  const WindowHandle b = OpenWindow("B.PRG");
  const WindowHandle c = OpenWindow("C.PRG");
  // Activating a window does not reorder the list, which stays a, b, c as opened. From b, forwards
  // leads to c and then wraps to a; backwards from a wraps to c.
  host().ActivateWindow(b);
  Type("{CTRL+F12}");
  EXPECT_EQ(Current(), c);
  EXPECT_EQ(Window().handle(), c);
  Type("{CTRL+F12}");
  EXPECT_EQ(Current(), a);
  Type("{CTRL+F11}");
  EXPECT_EQ(Current(), c);
  host().ActivateWindow(b);
  Type("{CTRL+F11}");
  EXPECT_EQ(Current(), a);
  // Left set, the flag would turn a later forward step around.
  EXPECT_FALSE(TestFlag(kCycleBackwards));
}

TEST_P(WindowCommands, CyclingDropsClosedWindowsAndStaysWithOneLeft) {
  const WindowHandle a = OpenWindow("A.PRG");
  const WindowHandle b = OpenWindow("B.PRG");
  const WindowHandle c = OpenWindow("C.PRG");
  host().ActivateWindow(a);
  // Closed behind the library's back: the list still holds it.
  host().windows().Close(b);
  ASSERT_EQ(Served(), (std::vector<WindowHandle>{a, b, c}));
  Type("{CTRL+F12}");
  EXPECT_EQ(Current(), c);
  EXPECT_EQ(Served(), (std::vector<WindowHandle>{a, c}));

  host().windows().Close(a);
  // With only c alive there is nowhere to go, so the count of windows shown must not rise.
  const size_t shows = log().windowShows.size();
  Type("{CTRL+F11}");
  EXPECT_EQ(Served(), (std::vector<WindowHandle>{c}));
  EXPECT_EQ(log().windowShows.size(), shows) << "no other live window to show";
  Type("{CTRL+F12}");
  EXPECT_EQ(Current(), c);
}

TEST_P(WindowCommands, CtrlWClosesAndForgetsTheWindow) {
  const WindowHandle a = OpenWindow("A.PRG", "a\r\n");
  const WindowHandle b = OpenWindow("B.PRG", "b\r\n");
  Type("{CTRL+W}");
  EXPECT_EQ(host().Window(b), nullptr);
  EXPECT_EQ(Served(), (std::vector<WindowHandle>{a}));
  EXPECT_EQ(Current(), a) << "the window now in front is activated";
}

// Closing without asking throws unsaved changes away: only for the copies Ctrl+N makes.
TEST_P(WindowCommands, CtrlWClosesWithoutAskingOnlyForBakCopies) {
  struct Case {
    const char *name;
    bool asked;
  };
  // BAS and BAT share two letters with BAK, so the whole extension has to be compared; "low.bak"
  // shows that letter case counts.
  for (const Case &c : {Case{"COPY.BAK", false}, Case{"BASIC.BAS", true}, Case{"RUN.BAT", true},
                        Case{"low.bak", true}, Case{"MAIN.PRG", true}}) {
    const WindowHandle w = OpenWindow(c.name, "text\r\n");
    Type("x");
    ASSERT_EQ(Window(w).modified(), 1);
    // The queued Cancel makes the question visible: a window that asks stays open, and one that
    // closes regardless never asked.
    host().QueueCloseAnswer(sim::CloseAnswer::Cancel);
    Type("{CTRL+W}");
    EXPECT_EQ(host().Window(w) != nullptr, c.asked) << c.name;
    EXPECT_EQ(ServedWindowPosition(w) != kNotListed, c.asked) << c.name << ": a window left open stays served";
    host().CloseWindow(w);
  }
  EXPECT_FALSE(FileExists("COPY.BAK")) << "closed without saving";
}

TEST_P(WindowCommands, CtrlWInTheCommandWindowIsTheHosts) {
  host().OpenCommandWindow();
  // A result of 0 leaves the key to the host. In a program window it is 0xFFFF, even though the
  // close is cancelled: the key counts as handled whether or not the window goes.
  EXPECT_EQ(KeyResult(0x2017), 0);
  OpenWindow("A.PRG", "a\r\n");
  host().QueueCloseAnswer(sim::CloseAnswer::Cancel);
  EXPECT_EQ(KeyResult(0x2017), 0xFFFF);
}

// Runs the TEST_P cases for the fixture's parameters; BackupName is a plain TEST and does not
// depend on this line.
VORK_BOTH_BINDINGS(WindowCommands);

}  // namespace
}  // namespace vork_test
