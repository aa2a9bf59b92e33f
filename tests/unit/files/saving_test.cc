// Saving and opening users' files through `vork run` as a user meets them: a
// full disk, a file-size limit, another user, another program's change,
// files that are no text, and one file under two spellings.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/small_disk.h"
#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = vork_test::CommandOutcome;

// Autosave after one minute of quiet (1,092 ticks), once the text changed.
constexpr const char *kAutosaveAfterAMinute =
    "SET LIBRARY TO DOS\n"
    "= VORKON()\n"
    "= VORKCALL(0, .T.)\n"
    "= VORKCALL(1, 1)\n";

std::string Program(size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) text += "* line " + std::to_string(i) + " of the program\r\n";
  return text;
}

class SavingTest : public vork_test::VorkCommandTest {
 protected:
  // prefix: what the shell puts before the command (a limit); vork: the
  // command (VorkAsNobody's for another user).
  Outcome RunScript(const std::string &script, const std::string &prefix = "",
                    const std::string &vork = "\"$VORK\"") {
    Write("s.vork", script);
    return RunShell(prefix + vork + " run s.vork");
  }
  static std::string Contents(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Leftovers(const fs::path &folder) {
    for (const auto &entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".vk") != std::string::npos) return true;
    }
    return false;
  }
};

// Autosave and the close question on a full disk: the file stays byte for
// byte, the reason is told, the window stays modified; with room again the
// next autosave saves.
TEST_F(SavingTest, AFullDiskLeavesTheFileAsItWas) {
  vork_test::SmallDisk disk;
  std::string why;
  if (!disk.Mount(1 << 20, &why)) GTEST_SKIP() << why;
  const fs::path file = disk.path() / "ORDERS.PRG";
  const std::string original = Program(200000);
  std::ofstream(file, std::ios::binary) << original;
  vork_test::FillDisk(disk.path(), 0);
  const std::string name = file.string();

  Outcome o = RunScript(std::string(kAutosaveAfterAMinute) + "MODIFY COMMAND " + name +
                        "\n"
                        "KEYBOARD \"x\"\n"
                        "IDLE 1100\n"
                        "SHOW\n"
                        "KEYBOARD \"{CTRL+W}\"\n"
                        "? 'after the close'\n"
                        "LOG\n"
                        "TYPE " + (disk.path() / "NONE").string() + "\n");
  // The run goes on, and its status says text was not saved.
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_EQ(o.err, "vork: 2 saves failed\n");
  const std::string failed = "cannot save '" + name + "': No space left on device\n";
  EXPECT_NE(o.out.find(failed + "--- " + name + " cursor 0:1 modified\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(failed + "after the close\n"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("SAVE "), std::string::npos) << o.out;
  EXPECT_EQ(Contents(file), original);
  EXPECT_FALSE(Leftovers(disk.path()));

  fs::remove(disk.path() / "filler");
  o = RunScript(std::string(kAutosaveAfterAMinute) + "MODIFY COMMAND " + name +
                "\n"
                "KEYBOARD \"x\"\n"
                "IDLE 1100\n"
                "LOG\n");
  EXPECT_NE(o.out.find("SAVE " + name + "\n"), std::string::npos) << o.out;
  EXPECT_EQ(Contents(file), "x" + original);
}

// The limit is met by a script's FILE replacing a file (saves under a limit
// are tested on the routine itself: the library's own copy would meet it first).
TEST_F(SavingTest, AFileSizeLimitLeavesTheFileAsItWas) {
  const std::string original = Program(100000);
  Write("ORDERS.PRG", original);
  // 64 blocks, 32 KB or 64 KB as the shell counts them: less than the text.
  const Outcome o = RunScript("FILE SMALL.TXT = 'fits'\nFILE ORDERS.PRG\n" + Program(100000) + "ENDFILE\n",
                              "ulimit -f 64 && ");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find(": cannot write 'ORDERS.PRG': File too large\n"), std::string::npos) << o.err;
  EXPECT_EQ(Read("ORDERS.PRG"), original);
  EXPECT_EQ(Read("SMALL.TXT"), "fits");
  EXPECT_FALSE(Leftovers(dir_));
}

TEST_F(SavingTest, AScriptFileThatCannotBeWrittenStopsTheRun) {
  vork_test::SmallDisk disk;
  std::string why;
  if (!disk.Mount(64 * 1024, &why)) GTEST_SKIP() << why;
  const fs::path file = disk.path() / "DATA.TXT";
  std::ofstream(file, std::ios::binary) << "before\r\n";
  vork_test::FillDisk(disk.path(), 0);
  const Outcome o = RunScript("FILE " + file.string() + "\n" + Program(100000) +
                              "ENDFILE\n"
                              "TYPE " + file.string() + "\n");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find(": cannot write '" + file.string() + "': No space left on device\n"), std::string::npos)
      << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(Contents(file), "before\r\n");
}

// Only a file that does not exist opens empty; the rest is refused with the
// reason, and nothing is opened that a save could later overwrite.
TEST_F(SavingTest, FilesThatCannotBeOpened) {
  fs::create_directory(dir_ / "FOLDER");
  fs::create_directory(dir_ / "D\x01\x9b");
  ASSERT_EQ(mkfifo((dir_ / "PIPE").c_str(), 0644), 0);
  const struct {
    const char *statement, *err;
  } cases[] = {
      {"MODIFY COMMAND FOLDER", "vork: 1: cannot open 'FOLDER': is a directory\n"},
      {"MODIFY COMMAND PIPE", "vork: 1: cannot open 'PIPE': is a FIFO, not a regular file\n"},
      {"MODIFY COMMAND /dev/zero", "vork: 1: cannot open '/dev/zero': is a device, not a regular file\n"},
      // The message escapes the bytes it echoes, as SHOW writes them.
      {"MODIFY COMMAND D\x01\x9b", "vork: 1: cannot open 'D\\x01\\x9B': is a directory\n"},
  };
  for (const auto &c : cases) {
    const Outcome o = RunScript(std::string(c.statement) + "\nSHOW\n");
    EXPECT_EQ(o.status, 2) << c.statement;
    EXPECT_EQ(o.err, c.err) << c.statement;
    EXPECT_EQ(o.out, "") << c.statement;
  }
  const Outcome missing = RunScript("MODIFY COMMAND NEW.PRG\nSHOW\n");
  EXPECT_EQ(missing.out, "--- NEW.PRG cursor 0:0\n---\n");

  std::string whyNot;
  const std::string nobody = vork_test::VorkAsNobody(&whyNot);
  if (nobody.empty()) GTEST_SKIP() << whyNot;
  Write("SECRET.PRG", "x = 1\r\ny = 2\r\n");
  chmod((dir_ / "SECRET.PRG").c_str(), 0600);
  chmod(dir_.c_str(), 0777);
  const Outcome o = RunScript("MODIFY COMMAND SECRET.PRG\nKEYBOARD \"x\"\n", "", nobody);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "vork: 1: cannot open 'SECRET.PRG': Permission denied\n");
  EXPECT_EQ(Read("SECRET.PRG"), "x = 1\r\ny = 2\r\n");
}

// Another spelling of an open file's path brings its window forward.
TEST_F(SavingTest, OneFileOneWindow) {
  fs::create_directory(dir_ / "work");
  Write("work/A.PRG", "a\r\n");
  fs::create_symlink("work/A.PRG", dir_ / "LINK.PRG");
  const Outcome o = RunScript(
      "MODIFY COMMAND work/A.PRG\n"
      "MODIFY COMMAND B.PRG\n"
      "MODIFY COMMAND ./work/A.PRG\n"
      "SHOW\n"
      "MODIFY COMMAND B.PRG\n"
      "MODIFY COMMAND LINK.PRG\n"
      "SHOW\n"
      "CLOSE WINDOW work/A.PRG\n"
      "CLOSE WINDOW B.PRG\n"
      "SHOW\n");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            "--- work/A.PRG cursor 0:0\na\n---\n"
            "--- work/A.PRG cursor 0:0\na\n---\n"
            "(no window)\n");
}

// A change by another program since the window read the file is never
// overwritten by autosave; the user is told.
TEST_F(SavingTest, AnotherProgramsChangeIsKept) {
  Write("A.PRG", "mine\r\n");
  const Outcome o = RunScript(std::string(kAutosaveAfterAMinute) +
                              "MODIFY COMMAND A.PRG\n"
                              "KEYBOARD \"x\"\n"
                              "FILE A.PRG = 'theirs'\n"
                              "IDLE 1100\n"
                              "SHOW\n");
  EXPECT_EQ(o.out,
            "cannot save 'A.PRG': another program changed it since it was read\n"
            "--- A.PRG cursor 0:1 modified\nxmine\n---\n");
  EXPECT_EQ(Read("A.PRG"), "theirs");
}

// Saved by root, a file keeps its owner; saved by another user who may not
// give it away, it is left alone.
TEST_F(SavingTest, TheOwnerIsKept) {
  std::string whyNot;
  const std::string nobody = vork_test::VorkAsNobody(&whyNot);
  if (nobody.empty()) GTEST_SKIP() << whyNot;
  // Autosave of the file after one typed key, by root or by nobody.
  const auto autosave = [this, &nobody](const std::string &name, bool asNobody = false) {
    return RunScript(std::string(kAutosaveAfterAMinute) + "MODIFY COMMAND " + name +
                         "\n"
                         "KEYBOARD \"x\"\n"
                         "IDLE 1100\n",
                     "", asNobody ? nobody : "\"$VORK\"");
  };
  Write("A.PRG", "nobody's\r\n");
  ASSERT_EQ(chown((dir_ / "A.PRG").c_str(), 65534, 65534), 0);
  autosave("A.PRG");
  struct stat info {};
  ASSERT_EQ(stat((dir_ / "A.PRG").c_str(), &info), 0);
  EXPECT_EQ(Read("A.PRG"), "xnobody's\r\n");
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);

  chmod(dir_.c_str(), 0777);
  Write("B.PRG", "root's\r\n");
  chmod((dir_ / "B.PRG").c_str(), 0666);
  EXPECT_EQ(autosave("B.PRG", true).out, "cannot save 'B.PRG': cannot keep its owner (Operation not permitted)\n");
  EXPECT_EQ(Read("B.PRG"), "root's\r\n");
  ASSERT_EQ(stat((dir_ / "B.PRG").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_FALSE(Leftovers(dir_));

  // Nobody's own file, writable, in a folder nobody may not add to: the save
  // needs a new file beside it, and the message says so (not the file's fault).
  chmod(dir_.c_str(), 0755);
  Write("C.PRG", "nobody's\r\n");
  ASSERT_EQ(chown((dir_ / "C.PRG").c_str(), 65534, 65534), 0);
  EXPECT_EQ(autosave("C.PRG", true).out,
            "cannot save 'C.PRG': cannot make a file in its folder (Permission denied)\n");
  EXPECT_EQ(Read("C.PRG"), "nobody's\r\n");
}

}  // namespace
