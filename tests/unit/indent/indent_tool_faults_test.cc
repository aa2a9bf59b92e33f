// `vork indent` against real faults: a full output, a closed one, too little
// memory for one file, files it must not replace, a full disk, a size limit,
// another user, a change behind its back, a signal mid-run.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/small_disk.h"
#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = vork_test::CommandOutcome;
using testing::HasSubstr;

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;
constexpr const char *kSmall = "IF a\r\nx\r\nENDIF\r\n";
constexpr const char *kSmallDone = "IF a\r\n\tx\r\nENDIF\r\n";

// A program of about the given size, every line of which re-indentation changes.
std::string Program(size_t bytes) {
  std::string text;
  text.reserve(bytes + 64);
  for (int i = 0; text.size() < bytes; ++i) text += "IF a" + std::to_string(i) + "\r\nx = 1\r\nENDIF\r\n";
  return text;
}

class IndentFaultsTest : public vork_test::VorkCommandTest {
 protected:
  Outcome Run(const std::string &args, const std::string &input = "") { return RunVork("indent", args, input); }
  // The temporary files left anywhere under the scratch folder.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> found;
    for (const auto &entry : fs::recursive_directory_iterator(dir_)) {
      if (entry.path().filename().string().find(".vk") != std::string::npos) found.push_back(entry.path().string());
    }
    return found;
  }
};

TEST_F(IndentFaultsTest, AnOutputThatFailsIsAnError) {
  Write("a.prg", kSmall);
  struct Case {
    const char *command;
    const char *reason;
  };
  const Case cases[] = {
      {"\"$VORK\" indent a.prg >/dev/full", "No space left on device"},
      {"\"$VORK\" indent --check a.prg >/dev/full", "No space left on device"},
      {"\"$VORK\" indent --diff -j 2 a.prg a.prg >/dev/full", "No space left on device"},
      {"\"$VORK\" indent a.prg >&-", "Bad file descriptor"},
      {"\"$VORK\" indent --help >&-", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.command);
    const Outcome outcome = RunShell(c.command);
    EXPECT_EQ(outcome.status, 2);
    if (c.reason) {
      EXPECT_THAT(outcome.err, HasSubstr(std::string("cannot write to standard output: ") + c.reason));
    }
  }
  EXPECT_EQ(Read("a.prg"), kSmall);
}

// A closed standard input is said to be closed, not taken for an empty text
// nor for whatever took its descriptor.
TEST_F(IndentFaultsTest, AClosedStandardInputIsNamed) {
  const Outcome plain = RunShell("\"$VORK\" indent <&-");
  EXPECT_EQ(plain.status, 2);
  EXPECT_EQ(plain.err, "vork indent: cannot read '-': standard input is closed\n");
  const Outcome named = RunShell("\"$VORK\" indent --check --stdin-filename src/A.PRG - <&-");
  EXPECT_EQ(named.status, 2);
  EXPECT_EQ(named.err, "vork indent: cannot read 'src/A.PRG': standard input is closed\n");
}

TEST_F(IndentFaultsTest, OutOfMemoryOnOneFileSparesTheOthers) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  const std::string big = Program(32 << 20);
  Write("big.prg", big);
  Write("small.prg", kSmall);
  for (const char *mode : {"", "--in-place"}) {
    SCOPED_TRACE(mode);
    const Outcome outcome = RunShell(std::string("ulimit -v 81920; \"$VORK\" indent -j 1 ") + mode +
                                     " small.prg big.prg small.prg");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.err, testing::StartsWith("vork indent: cannot re-indent 'big.prg': out of memory\n"));
    EXPECT_EQ(outcome.out, *mode ? "" : std::string(kSmallDone) + kSmallDone);
    EXPECT_EQ(Read("small.prg"), *mode ? kSmallDone : kSmall);
    Write("small.prg", kSmall);
  }
  EXPECT_EQ(Read("big.prg"), big);
#endif
}

TEST_F(IndentFaultsTest, InPlaceRefusesWhatItCannotReplaceWhole) {
  Write("linked.prg", kSmall);
  fs::create_hard_link(dir_ / "linked.prg", dir_ / "other.prg");
  ASSERT_EQ(mkfifo((dir_ / "fifo.prg").c_str(), 0644), 0);
  Write("ok.prg", kSmall);
  const Outcome outcome = Run("--in-place linked.prg fifo.prg ok.prg");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.err, HasSubstr("vork indent: cannot rewrite 'linked.prg': it has 2 hard links"));
  EXPECT_THAT(outcome.err, HasSubstr("vork indent: cannot read 'fifo.prg': is a FIFO, not a regular file\n"));
  EXPECT_EQ(Read("linked.prg"), kSmall);
  EXPECT_EQ(Read("ok.prg"), kSmallDone);
  EXPECT_TRUE(Leftovers().empty());
  // A name as long as the folder allows still has room for the temporary file.
  const std::string longName = std::string(251, 'n') + ".prg";
  Write(longName, kSmall);
  EXPECT_EQ(Run("--in-place " + longName).status, 0);
  EXPECT_EQ(Read(longName), kSmallDone);
}

TEST_F(IndentFaultsTest, AnotherUsersFileKeepsItsOwner) {
  std::string whyNot;
  const std::string nobody = vork_test::VorkAsNobody(&whyNot);
  if (nobody.empty()) GTEST_SKIP() << whyNot;
  Write("theirs.prg", kSmall);
  ASSERT_EQ(chown((dir_ / "theirs.prg").c_str(), kOtherUser, kOtherGroup), 0);
  EXPECT_EQ(Run("--in-place theirs.prg").status, 0);
  struct stat info {};
  ASSERT_EQ(stat((dir_ / "theirs.prg").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kOtherUser);
  EXPECT_EQ(info.st_gid, kOtherGroup);
  EXPECT_EQ(Read("theirs.prg"), kSmallDone);
  // That user may write root's file but not beside it: refused, kept.
  Write("mine.prg", kSmall);
  fs::permissions(dir_ / "mine.prg", fs::perms(0666));
  fs::permissions(dir_, fs::perms(0755));
  const Outcome outcome = RunShell(nobody + " indent --in-place mine.prg");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.err,
              HasSubstr("vork indent: cannot rewrite 'mine.prg': "
                        "cannot make a file in its folder (Permission denied)"));
  EXPECT_EQ(Read("mine.prg"), kSmall);
}

TEST_F(IndentFaultsTest, AFullDiskOrASizeLimitLeavesTheOriginal) {
  // The limit lets the library's private copy be written, not the result: the
  // text grows by a TAB every third line, some 4 percent.
  const uintmax_t limitKb = fs::file_size(VORK_BIN_DIR "/vorkdemo-dos.so") / 1024 + 64;
  const std::string text = Program(limitKb * 1024 / 100 * 98);
  Write("limited.prg", text);
  const Outcome limited =
      RunShell("ulimit -f " + std::to_string(limitKb) + "; \"$VORK\" indent --in-place limited.prg");
  EXPECT_EQ(limited.status, 2);
  EXPECT_THAT(limited.err, HasSubstr("vork indent: cannot rewrite 'limited.prg': File too large"));
  EXPECT_EQ(Read("limited.prg"), text);
  EXPECT_TRUE(Leftovers().empty());

  vork_test::SmallDisk disk;
  std::string why;
  if (!disk.Mount(256 * 1024, &why)) GTEST_SKIP() << why;
  const fs::path onDisk = disk.path() / "FULL.PRG";
  const std::string small = Program(60000);
  Write(onDisk.string(), small);
  vork_test::FillDisk(disk.path(), 16 * 1024);
  const Outcome full = Run("--in-place " + onDisk.string() + " limited.prg");
  EXPECT_EQ(full.status, 2);
  EXPECT_THAT(full.err, HasSubstr("cannot rewrite '" + onDisk.string() + "': No space left on device"));
  EXPECT_EQ(Read(onDisk.string()), small);
  EXPECT_NE(Read("limited.prg"), text);  // the other file is still done
  // The file left as it was is not counted as changed.
  EXPECT_THAT(full.err, HasSubstr("vork indent: 2 files, 1 changed, 1 failed, "));
  for (const auto &entry : fs::directory_iterator(disk.path()))
    EXPECT_EQ(entry.path().filename().string().find(".vk"), std::string::npos) << entry.path();
}

// A change another program makes while the file is being re-indented is never
// overwritten: both versions stay.
TEST_F(IndentFaultsTest, AFileChangedDuringTheRunIsNotReplaced) {
  const std::string text = Program(6 << 20);
  Write("long.prg", text);
  // The change comes once the new text is being written (its temporary file
  // exists), so the run has surely read the file before, however slow it starts;
  // it counts only when it went into the original, not the file already renamed over it.
  const Outcome outcome = RunShell(
      "first=$(stat -c %i long.prg); \"$VORK\" indent --in-place long.prg & pid=$!;"
      "while kill -0 $pid 2>/dev/null && ! compgen -G '.long.prg.vk*' >/dev/null; do :; done;"
      "if kill -0 $pid 2>/dev/null; then echo \"* added\" >> long.prg;"
      "  [ \"$(stat -c %i long.prg)\" = \"$first\" ] && touch .appended; fi; wait $pid");
  if (!fs::exists(dir_ / ".appended")) GTEST_SKIP() << "the run was over before the change";
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.err, HasSubstr("vork indent: cannot rewrite 'long.prg': another program changed it"));
  EXPECT_EQ(Read("long.prg"), text + "* added\n");
  const std::vector<std::string> kept = Leftovers();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_THAT(outcome.err, HasSubstr(fs::path(kept[0]).filename().string() + "'\n"));
  EXPECT_EQ(Read(kept[0]), Run("", text).out);
}

// Killed mid-run, serial or parallel: every file is whole (old or new) and no
// temporary file is left.
TEST_F(IndentFaultsTest, ASignalMidRunLeavesNoTemporaryFile) {
  const std::string text = Program(1 << 20);
  std::string names;
  for (int i = 0; i < 8; ++i) names += " f" + std::to_string(i) + ".prg";
  const std::string done = Run("", text).out;
  for (const char *signal : {"INT", "TERM", "HUP"}) {
    for (const char *jobs : {"-j 1", "-j 3"}) {
      SCOPED_TRACE(std::string(signal) + " " + jobs);
      for (int i = 0; i < 8; ++i) Write("f" + std::to_string(i) + ".prg", text);
      // Job control, or the shell starts the command with SIGINT ignored. The
      // signal comes once the first file has been replaced, with seven to go:
      // mid-run however fast the run is.
      const Outcome outcome = RunShell(std::string("set -m; first=$(stat -c %i f0.prg); \"$VORK\" indent --in-place ") +
                                       jobs + names + " & pid=$!; while kill -0 $pid 2>/dev/null && [ \"$(stat -c %i f0.prg)\" = \"$first\" ]; do :; done; kill -" +
                                       signal + " $pid; wait $pid");
      EXPECT_GT(outcome.status, 128) << "killed by the signal";
      EXPECT_TRUE(Leftovers().empty());
      for (int i = 0; i < 8; ++i) {
        const std::string now = Read("f" + std::to_string(i) + ".prg");
        EXPECT_TRUE(now == text || now == done) << i;
      }
    }
  }
}

// A worker killed mid-run costs the file it had in hand and no other: files
// given to it that it had not started go to another, and the output keeps its
// order.
TEST_F(IndentFaultsTest, AKilledWorkerLosesOnlyTheFileInHand) {
  constexpr int kFiles = 300;
  std::string names, small, smallDone;
  for (int k = 0; k < 2000; ++k) small += kSmall, smallDone += kSmallDone;
  std::vector<std::string> done;
  for (int i = 0; i < kFiles; ++i) {
    const std::string head = "* file " + std::to_string(i) + "\r\n";
    Write("f" + std::to_string(i) + ".prg", head + small);
    done.push_back(head + smallDone);
    names += " f" + std::to_string(i) + ".prg";
  }
  const Outcome outcome = RunShell("\"$VORK\" indent -j 3" + names + " > out & pid=$!;"
                                   "while kill -0 $pid 2>/dev/null && [ ! -s out ]; do :; done;"
                                   "set -- $(cat /proc/$pid/task/$pid/children 2>/dev/null);"
                                   "[ -n \"$1\" ] && kill -KILL $1 && touch .killed; wait $pid");
  if (!fs::exists(dir_ / ".killed")) GTEST_SKIP() << "the run was over before a worker could be killed";
  // Caught between two files, the worker had none in hand.
  const std::string lost = "vork indent: cannot re-indent 'f";
  const size_t at = outcome.err.find(lost);
  const int lostFile = at == std::string::npos ? -1 : std::stoi(outcome.err.substr(at + lost.size()));
  EXPECT_EQ(outcome.status, lostFile < 0 ? 0 : 2) << outcome.err;
  if (lostFile >= 0) {
    EXPECT_THAT(outcome.err, HasSubstr("': its worker was killed by signal 9"));
  }
  EXPECT_EQ(outcome.err.find(lost, at + 1), std::string::npos) << "one file lost at most";
  std::string expected;
  for (int i = 0; i < kFiles; ++i) {
    if (i != lostFile) expected += done[i];
  }
  EXPECT_TRUE(Read("out") == expected) << "every other file, in order";
}

// A file past what a window's positions count is refused before it is read (a
// sparse file: no memory or disk is spent), whichever way the run reads it,
// and the others are re-indented.
TEST_F(IndentFaultsTest, AFileTooLargeForAWindowIsRefusedUntouched) {
  Write("a.prg", kSmall);
  Write("big.prg", "");
  constexpr uintmax_t kBig = uintmax_t{5} << 30;
  fs::resize_file(dir_ / "big.prg", kBig);
  for (const char *args : {"--in-place big.prg a.prg", "big.prg a.prg", "--diff big.prg a.prg", "--lines 1:2 big.prg"}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_THAT(o.err, HasSubstr("vork indent: cannot read 'big.prg': it is too large (5.4 GB, the most is 4 GB)\n"))
        << args;
    EXPECT_EQ(fs::file_size(dir_ / "big.prg"), kBig);
  }
  EXPECT_EQ(Read("a.prg"), kSmallDone);
}

}  // namespace

// A worker killed by a signal: the message says what became of the file it had
// in hand, as the file itself shows it: rewritten whole, or untouched. Only
// b/y.prg needs rewriting, so only its worker renames.
TEST_F(IndentFaultsTest, AKilledWorkersFileIsReportedAsItIs) {
  if (RunShell("command -v strace").status != 0) GTEST_SKIP() << "strace is not installed";
  struct Case {
    const char *fault;  // strace options that kill the worker of b/y.prg
    const char *message;
    bool rewritten;
  };
  const Case cases[] = {
      // On entry to the rename, which then never happens.
      {"-e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:signal=KILL",
       "vork indent: cannot re-indent 'b/y.prg': its worker was killed by signal 9 (Killed); the file is untouched\n",
       false},
      // At the folder's sync, once the file is in place (strace matches the folder's whole path).
      {"-P \"$(pwd -P)/b\" -e trace=fsync -e inject=fsync:signal=KILL",
       "vork indent: 'b/y.prg' was rewritten, but its worker was killed by signal 9 (Killed) before it reported\n",
       true},
  };
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fault);
    Write("a/x.prg", kSmallDone);
    Write("b/y.prg", kSmall);
    const Outcome outcome =
        // LeakSanitizer, in a sanitized build, refuses to run under a tracer.
        RunShell(std::string("ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null ") + c.fault +
                 " \"$VORK\" indent -j 2 --in-place a/x.prg b/y.prg");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.err, HasSubstr(c.message));
    EXPECT_THAT(outcome.err, HasSubstr(c.rewritten ? "2 files, 1 changed, 1 failed" : "2 files, 0 changed, 1 failed"));
    EXPECT_EQ(Read("a/x.prg"), kSmallDone);
    EXPECT_EQ(Read("b/y.prg"), c.rewritten ? kSmallDone : kSmall);
  }
}
