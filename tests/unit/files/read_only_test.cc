// A file its user may not write (0444 in a folder they may write, as version
// control leaves files not checked out) is left alone by every batch writer,
// for its owner and for root alike: the mode is the user's word.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/host.h"
#include "sim/user_file.h"
#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = vork_test::CommandOutcome;
using testing::HasSubstr;

constexpr const char *kLocked = "IF a\r\nx\r\nENDIF\r\n";

struct Writer {
  const char *name;
  const char *args;  // after vork
  const char *message;
};
const Writer kWriters[] = {
    {"--in-place", "indent --in-place A.PRG", "vork indent: cannot rewrite 'A.PRG': it is read-only\n"},
    {"procs -o", "procs -o A.PRG B.PRG", "vork procs: cannot write the output: it is read-only\n"},
    {"FILE", "run file.vork", "vork: 1: cannot write 'A.PRG': it is read-only\n"},
    // Autosave and the close that saves: the run goes on, and fails at its end.
    {"autosave", "run autosave.vork", "vork: 2 saves failed\n"},
};

class ReadOnlyTest : public vork_test::VorkCommandTest {
 protected:
  void SetUp() override {
    VorkCommandTest::SetUp();
    Write("B.PRG", "PROCEDURE b\r\n");
    Write("file.vork", "FILE A.PRG = 'over it'\n");
    Write("autosave.vork",
          "SET LIBRARY TO DOS\n= VORKON()\n= VORKCALL(0, .T.)\n= VORKCALL(1, 1)\n"
          "MODIFY COMMAND A.PRG\nKEYBOARD \"x\"\nIDLE 1100\nKEYBOARD \"{CTRL+W}\"\n");
    fs::permissions(dir_, fs::perms(0777));
  }
  void Lock(uid_t owner) {
    Write("A.PRG", kLocked);
    ASSERT_EQ(chown((dir_ / "A.PRG").c_str(), owner, owner), 0);
    ASSERT_EQ(chmod((dir_ / "A.PRG").c_str(), 0444), 0);
  }
  void ExpectRefused(const std::string &vork) {
    for (const Writer &w : kWriters) {
      SCOPED_TRACE(w.name);
      const Outcome o = RunShell(vork + " " + w.args);
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.err, w.message);
      if (std::string(w.name) == "autosave") {
        EXPECT_THAT(o.out, HasSubstr("cannot save 'A.PRG': it is read-only\n"));
      }
      EXPECT_EQ(Read("A.PRG"), kLocked);
      struct stat info {};
      ASSERT_EQ(stat((dir_ / "A.PRG").c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0444u);
    }
  }
};

TEST_F(ReadOnlyTest, TheOwnersReadOnlyFileIsLeftAlone) {
  std::string whyNot;
  const std::string nobody = vork_test::VorkAsNobody(&whyNot);
  if (nobody.empty()) GTEST_SKIP() << whyNot;
  Lock(65534);
  ExpectRefused(nobody);
}

TEST_F(ReadOnlyTest, RootIsRefusedToo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  Lock(0);
  ExpectRefused("\"$VORK\"");
  // Told to (the editor's yes), it is saved and stays read-only.
  sim::ReplaceOptions options;
  options.overReadOnly = true;
  ASSERT_TRUE(sim::ReplaceUserFile((dir_ / "A.PRG").string(), "new\r\n", options).ok());
  EXPECT_EQ(Read("A.PRG"), "new\r\n");
  EXPECT_TRUE(sim::IsReadOnly((dir_ / "A.PRG").string()));
}

// The library's autosave tries at every interval: the user is told of a
// failure once, and again only once a save succeeded or failed otherwise.
TEST_F(ReadOnlyTest, AutosaveTellsAFailureOnceUntilItChanges) {
  const std::string file = (dir_ / "A.PRG").string();
  Write("A.PRG", kLocked);
  const auto mode = [&](mode_t m) { ASSERT_EQ(chmod(file.c_str(), m), 0); };
  mode(0444);
  sim::Host host;
  std::vector<std::string> told;
  host.SetNoticeObserver([&](const std::string &line) { told.push_back(line); });
  // Asked only by the saves the user asks for.
  host.SetChangedFileConfirmer([](const sim::EditorWindow &) { return true; });
  const WindowHandle w = host.ModifyCommand(file);
  ASSERT_NE(w, 0);
  const std::string readOnly = "cannot save '" + file + "': it is read-only";
  // A change of mode is a change of the file since it was read.
  const std::string changed = "cannot save '" + file + "': another program changed it since it was read";
  const struct {
    const char *name;
    std::function<void()> step;
    std::vector<std::string> told;  // all told so far
  } steps[] = {
      {"read-only", [&] { host.OpSaveEditor(w); }, {readOnly}},
      {"at the next intervals",
       [&] {
         host.OpSaveEditor(w);
         host.OpSaveEditor(w);
       },
       {readOnly}},
      {"a save the user asks for", [&] { host.SaveWindow(w); }, {readOnly, readOnly}},
      {"autosave after it", [&] { host.OpSaveEditor(w); }, {readOnly, readOnly}},
      {"made writable",
       [&] {
         mode(0644);
         host.OpSaveEditor(w);
         host.OpSaveEditor(w);
       },
       {readOnly, readOnly, changed}},
      {"saved by the user", [&] { host.SaveWindow(w); }, {readOnly, readOnly, changed}},
      {"read-only again", [&] {
         mode(0444);
         host.OpSaveEditor(w);
         host.OpSaveEditor(w);
       },
       {readOnly, readOnly, changed, readOnly}},
  };
  for (const auto &s : steps) {
    s.step();
    EXPECT_EQ(told, s.told) << s.name;
  }
}

}  // namespace
