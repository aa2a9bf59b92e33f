// Another program's change in the last moment before a rewrite takes the
// file's name: strace holds the rename back for 1.5 s once the new text is on
// disk, the change is made then, and it must survive and be reported.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = vork_test::CommandOutcome;
using testing::HasSubstr;

constexpr const char *kSmall = "IF a\r\nx\r\nENDIF\r\n";

// Where the file system swaps two names, the swap is held back; where it
// cannot (strace refuses the swap as such a file system does), the move aside.
struct Moment {
  const char *name;
  const char *inject;
};
constexpr Moment kMoments[] = {
    {"swapped", "-e inject=renameat2:delay_enter=1500000:when=1"},
    {"moved aside", "-e inject=renameat2:error=EINVAL:when=1 -e inject=renameat:delay_enter=1500000:when=1"},
};

// The other program's changes, each with what must be found afterwards.
struct Change {
  const char *name;
  const char *command;
  const char *check;  // a shell test that holds when the change was kept
};
constexpr Change kChanges[] = {
    {"an append", "printf '* theirs\\r\\n' >>a.prg",
     "[ \"$(cat a.prg)\" = \"$(printf 'IF a\\r\\nx\\r\\nENDIF\\r\\n* theirs\\r\\n')\" ]"},
    {"a new version saved by mv", "printf 'theirs\\r\\n' >new.prg && mv new.prg a.prg",
     "[ \"$(cat a.prg)\" = \"$(printf 'theirs\\r\\n')\" ]"},
    {"a link put in its place", "printf 'other\\r\\n' >other.prg && ln -s other.prg link && mv -T link a.prg",
     "[ -L a.prg ] && [ \"$(cat other.prg)\" = \"$(printf 'other\\r\\n')\" ]"},
    {"a removal", "rm a.prg", "[ ! -e a.prg ]"},
    {"a second hard link", "ln a.prg second.prg",
     "[ a.prg -ef second.prg ] && [ \"$(stat -c %h a.prg)\" = 2 ] && "
     "[ \"$(cat second.prg)\" = \"$(printf 'IF a\\r\\nx\\r\\nENDIF\\r\\n')\" ]"},
};

class LastMomentTest : public vork_test::VorkCommandTest {
 protected:
  void SetUp() override {
    VorkCommandTest::SetUp();
    if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  }

  // Runs the vork command under strace with the moment widened; once the
  // temporary file of `file` is synced (the last call before the rename), the
  // change is made. The status is vork's; the check's outcome is in .kept.
  Outcome Widened(const Moment &moment, const std::string &vorkArgs, const std::string &file,
                  const Change &change) {
    return RunShell("mkfifo .trace; " + std::string(vork_test::kStrace) +
                    " -f -qq -y -e trace=fsync,renameat,renameat2 " + moment.inject + " -o .trace \"$VORK\" " +
                    vorkArgs + " & pid=$!; exec 3<.trace;" +
                    " while IFS= read -r line <&3; do case $line in *'/." + file + ".vk'*) break;; esac; done;" +
                    change.command + "; cat <&3 >/dev/null; wait $pid; status=$?; if " + change.check +
                    "; then touch .kept; fi; exit $status");
  }
};

TEST_F(LastMomentTest, AChangeBeforeTheRenameIsKeptAndReported) {
  for (const Moment &moment : kMoments) {
    for (const Change &change : kChanges) {
      SCOPED_TRACE(std::string(moment.name) + ", " + change.name);
      for (const char *name : {"a.prg", "new.prg", "other.prg", "second.prg", ".kept", ".trace"}) {
        fs::remove(dir_ / name);
      }
      Write("a.prg", kSmall);
      const Outcome o = Widened(moment, "indent --in-place a.prg", "a.prg", change);
      EXPECT_EQ(o.status, 2) << o.err;
      EXPECT_THAT(o.err, HasSubstr("vork indent: cannot rewrite 'a.prg': another program changed it"));
      EXPECT_TRUE(fs::exists(dir_ / ".kept")) << o.err;
      // The re-indented text is not lost either: it is where the message says.
      const std::string::size_type at = o.err.find("the re-indented text is in '");
      ASSERT_NE(at, std::string::npos) << o.err;
      const std::string kept = o.err.substr(at + 28, o.err.find('\'', at + 28) - at - 28);
      EXPECT_EQ(Read(kept), "IF a\r\n\tx\r\nENDIF\r\n");
      fs::remove(kept);
    }
  }
}

// The other writers report it the same way: a tags file and a script's FILE.
TEST_F(LastMomentTest, EveryWriterReportsIt) {
  const Change &append = kChanges[0];
  for (const Moment &moment : kMoments) {
    SCOPED_TRACE(moment.name);
    Write("a.prg", kSmall);
    Write("other.prg", "PROCEDURE p\r\n");
    fs::remove(dir_ / ".trace");
    const Outcome procs = Widened(moment, "procs -o a.prg other.prg", "a.prg", append);
    EXPECT_EQ(procs.status, 2);
    EXPECT_THAT(procs.err, HasSubstr("vork procs: cannot write the output: another program changed it"));
    EXPECT_EQ(Read("a.prg"), std::string(kSmall) + "* theirs\r\n");

    Write("a.prg", kSmall);
    Write("s.vork", "FILE a.prg\nnew\nENDFILE\n");
    fs::remove(dir_ / ".trace");
    const Outcome run = Widened(moment, "run s.vork", "a.prg", append);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("cannot write 'a.prg': another program changed it"));
    EXPECT_EQ(Read("a.prg"), std::string(kSmall) + "* theirs\r\n");
  }
}

}  // namespace
