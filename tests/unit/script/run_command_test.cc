// `vork run` as a user runs it: the built command in a scratch folder.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;

using Outcome = vork_test::CommandOutcome;

class RunCommandTest : public vork_test::VorkCommandTest {
 protected:
  Outcome Run(const std::string &args, const std::string &input = "") { return RunVork("run", args, input); }
};

TEST_F(RunCommandTest, ScriptFromAFileOrStandardInput) {
  Write("a.vork", "? 'from a file'\r\n");
  Outcome file = Run("a.vork");
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(file.out, "from a file\n");
  // A pipe from the shell is a FIFO too, reached through a link: read.
  Outcome substituted = RunShell("\"$VORK\" run <(printf \"? 'substituted'\\n\")");
  EXPECT_EQ(substituted.status, 0) << substituted.err;
  EXPECT_EQ(substituted.out, "substituted\n");
  Outcome piped = Run("-", "? 'piped'\nFROB\n");
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.out, "piped\n");
  EXPECT_EQ(piped.err, "vork: 2: unknown statement 'FROB'\n");
}

// What cannot be read as a script is a usage error, never an abort.
// A FIFO without a writer would stall the run, a device like /dev/zero never
// end it.
TEST_F(RunCommandTest, UnreadableScripts) {
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const struct {
    const char *args;
    const char *err;
  } cases[] = {
      {"folder", "vork: cannot read 'folder': is a directory\n"},
      {"missing.vork", "vork: cannot read 'missing.vork': No such file or directory\n"},
      {"fifo", "vork: cannot read 'fifo': is a FIFO, not a regular file\n"},
      {"/dev/zero", "vork: cannot read '/dev/zero': is a device, not a regular file\n"},

      {"", "usage: vork run [options] SCRIPT|-\n"},
      {"a b", "usage: vork run [options] SCRIPT|-\n"},
  };
  for (const auto &c : cases) {
    Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_EQ(o.out, "") << c.args;
    EXPECT_EQ(o.err, c.err) << c.args;
  }
}

// Standard input that cannot give a script, and a transcript that cannot be
// written: an error with the reason and status 2, never an empty success.
TEST_F(RunCommandTest, StandardStreamsThatFail) {
  fs::create_directory(dir_ / "folder");
  Write("a.vork", "? 'hello'\n");
  const struct {
    const char *args, *redirections, *err;
  } cases[] = {
      {"-", "<folder", "vork: cannot read '-': is a directory\n"},
      {"-", "<&-", "vork: cannot read '-': standard input is closed\n"},
      {"a.vork", ">/dev/full", "vork: cannot write the transcript: No space left on device\n"},
      {"a.vork", ">&-", "vork: cannot write the transcript: standard output is closed\n"},
      {"a.vork", "<&-", ""},  // standard input is not needed for a script file
  };
  for (const auto &c : cases) {
    Outcome o = RunShell(std::string("\"$VORK\" run ") + c.args + " " + c.redirections);
    EXPECT_EQ(o.err, c.err) << c.redirections;
    EXPECT_EQ(o.status, *c.err ? 2 : 0) << c.redirections;
  }
}

// A line that nests calls a million deep is a script error, not a crash.
TEST_F(RunCommandTest, DeepNestingIsAScriptError) {
  constexpr size_t kDepth = 1'000'000;
  std::string line = "? ";
  for (size_t i = 0; i < kDepth; ++i) line += "VORKCALL(";
  line += "1" + std::string(kDepth, ')') + "\n";
  Outcome o = Run("-", "SET LIBRARY TO DOS\n" + line);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "vork: 2: expression nested deeper than 64\n");
}

// Memory that runs out while a large file is opened, be it in the read or in
// the window's buffer after it, is reported as the open's failure, never as a
// crash: the limit is swept over the whole range where the open can fail.
TEST_F(RunCommandTest, OutOfMemoryIsReportedWhereverItRunsOut) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  std::string big;
  while (big.size() < (size_t{40} << 20)) big += "x = 1 && a line of the large program\n";
  Write("BIG.PRG", big);
  Write("open.vork", "MODIFY COMMAND BIG.PRG\n? 'opened'\n");
  constexpr int kFirstKb = 48 << 10, kLastKb = 192 << 10, kStepKb = 8 << 10;
  bool failed = false, opened = false;
  for (int kb = kFirstKb; kb <= kLastKb; kb += kStepKb) {
    const Outcome o = RunShell("ulimit -v " + std::to_string(kb) + "; \"$VORK\" run open.vork");
    if (o.status == 0) {
      EXPECT_EQ(o.out, "opened\n") << kb << " KB";
      opened = true;
    } else {
      EXPECT_EQ(o.status, 2) << kb << " KB: " << o.err;
      EXPECT_EQ(o.err, "vork: 1: cannot open 'BIG.PRG': out of memory\n") << kb << " KB";
      failed = true;
    }
  }
  EXPECT_TRUE(failed && opened) << "the sweep must reach both ends";
#endif
}

// A file past what a window's positions count is refused before it is read
// (a sparse file: no memory or disk is spent), and the script stops there as for any file it cannot open.
TEST_F(RunCommandTest, AFileTooLargeForAWindowIsRefused) {
  Write("BIG.PRG", "");
  fs::resize_file(dir_ / "BIG.PRG", uintmax_t{5} << 30);
  Write("open.vork", "MODIFY COMMAND BIG.PRG\n? 'after'\n");
  const Outcome o = Run("open.vork");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "vork: 1: cannot open 'BIG.PRG': it is too large (5.4 GB, the most is 4 GB)\n");
  EXPECT_EQ(fs::file_size(dir_ / "BIG.PRG"), uintmax_t{5} << 30);
}

}  // namespace
