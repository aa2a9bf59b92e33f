#include "tui/crash_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "support/scratch_folder.h"
#include "tui/crash_copy.h"
#include "tui/line_end_keeper.h"
#include "sim/host.h"

namespace tui {
namespace {

TEST(CrashFolder, NamedByTheStateFolderOrElseTheHome) {
  const struct {
    const char *state, *home, *folder;
  } cases[] = {
      {"/s", "/h", "/s/vork/crash"},
      {nullptr, "/h", "/h/.local/state/vork/crash"},
      {"", "/h", "/h/.local/state/vork/crash"},
      // Not absolute: passed over, as the XDG base directories say.
      {"state", "/h", "/h/.local/state/vork/crash"},
      {nullptr, "home", ""},
      {nullptr, nullptr, ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(CrashFolderFor(c.state, c.home), c.folder) << (c.state ? c.state : "(unset)");
  }
}

TEST(CrashFolder, CopiesAreNamedByTheFileAndTheTime) {
  setenv("XDG_STATE_HOME", "/s", 1);
  NameCrashFolder();
  const struct {
    const char *file;
    time_t when;
    int n;
    const char *name;
  } cases[] = {
      {"examples/ORDERS.PRG", 1798032912, 0, "/s/vork/crash/ORDERS-20261223-133512.SAV"},
      {"ORDERS.PRG", 1709208000, 3, "/s/vork/crash/ORDERS-20240229-120000.SA3"},
      {"dir.d/README", 0, 0, "/s/vork/crash/README-19700101-000000.SAV"},
      {"/home/u/.profile", 86399, 9, "/s/vork/crash/.profile-19700101-235959.SA9"},
      {"", 1798032912, 0, "/s/vork/crash/UNTITLED-20261223-133512.SAV"},
      {"ORDERS.PRG", 0, 10, "/s/vork/crash/ORDERS-19700101-000000-10.SAV"},
      {"ORDERS.PRG", 0, kMaxCrashFolderCopy, "/s/vork/crash/ORDERS-19700101-000000-999.SAV"},
  };
  char name[256];
  for (const auto &c : cases) {
    ASSERT_TRUE(CrashFolderCopyName(c.file, c.when, c.n, name, sizeof name)) << c.file;
    EXPECT_STREQ(name, c.name);
  }
  EXPECT_FALSE(CrashFolderCopyName("ORDERS.PRG", 0, 0, name, 20));
}

// A window without a file has no folder of its own: its copy goes to the
// crash folder, which is made 0700 (a mode that lets others in is taken back).
TEST(CrashFolder, AWindowWithoutAFileIsCopiedThere) {
  vork_test::ScratchFolder scratch("vork-crash-folder");
  ASSERT_TRUE(scratch.made());
  setenv("XDG_STATE_HOME", scratch.Path("state").c_str(), 1);
  NameCrashFolder();
  LineEndKeeper keeper;
  sim::Host host;
  sim::EditorWindow *w = host.Window(host.OpenWindow("", ""));
  w->InsertAtCursor("unsaved\r\n");
  EXPECT_EQ(WriteCrashCopies(keeper), 1);
  const std::string folder = scratch.Path("state/vork/crash");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  std::filesystem::directory_iterator copies(folder);
  ASSERT_NE(copies, std::filesystem::directory_iterator());
  const std::string copy = copies->path().string();
  EXPECT_EQ(scratch.Get("state/vork/crash/" + copies->path().filename().string()), "unsaved\r\n");
  EXPECT_EQ(CrashReport(), "vork edit: crash copy of a window without a file in '" + copy + "'\n");

  // Again, with the folder opened to others meanwhile and a second window.
  ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
  host.Window(host.OpenWindow("", ""))->InsertAtCursor("second\r\n");
  EXPECT_EQ(WriteCrashCopies(keeper), 2);
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 3);

  // Many windows of one name in one second (every .SAV to .SA9 taken): each
  // still gets a copy of its own.
  constexpr int kMany = 14;
  for (int i = 0; i < kMany; ++i) host.Window(host.OpenWindow("", ""))->InsertAtCursor("more\r\n");
  EXPECT_EQ(WriteCrashCopies(keeper), kMany + 2);
  EXPECT_EQ(CrashReport().find("no crash copy"), std::string_view::npos) << CrashReport();
  unsetenv("XDG_STATE_HOME");
}

// Someone who may write above the crash folder swaps it for a link to a
// folder of theirs, over and over: as the folder is checked and written
// through one descriptor, no copy ever lands there.
TEST(CrashFolder, AFolderSwappedForALinkGetsNoCopy) {
  constexpr int kCrashes = 300;
  vork_test::ScratchFolder scratch("vork-crash-swap");
  ASSERT_TRUE(scratch.made());
  setenv("XDG_STATE_HOME", scratch.Path("state").c_str(), 1);
  NameCrashFolder();
  ASSERT_EQ(MakeCrashFolder(), 0);
  const std::string folder = CrashFolder(), link = scratch.Path("state/vork/link"), decoy = scratch.Path("decoy");
  ASSERT_EQ(mkdir(decoy.c_str(), 0700), 0);
  ASSERT_EQ(symlink(decoy.c_str(), link.c_str()), 0);
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    while (!done) renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
  });
  LineEndKeeper keeper;
  sim::Host host;
  for (int i = 0; i < kCrashes; ++i) {
    // No folder beside it: the copy goes to the crash folder, a name each time.
    const WindowHandle h = host.OpenWindow("nowhere/F" + std::to_string(i) + ".PRG", "");
    host.Window(h)->InsertAtCursor("private\r\n");
    WriteCrashCopies(keeper);
    host.CloseWindow(h);
  }
  done = true;
  swapper.join();
  EXPECT_TRUE(std::filesystem::is_empty(decoy));
  unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace tui
