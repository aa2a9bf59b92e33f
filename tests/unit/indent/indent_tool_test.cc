// `vork indent` as a user runs it: the built command on files in a scratch folder.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using Outcome = vork_test::CommandOutcome;

class IndentToolTest : public vork_test::VorkCommandTest {
 protected:
  Outcome Run(const std::string &args, const std::string &input = "") { return RunVork("indent", args, input); }
};

TEST_F(IndentToolTest, OptionsLineEndsAndMissingFinalLineEnd) {
  struct Case {
    const char *args;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"", "IF a\r\nx\r\nENDIF\r\n", "IF a\r\n\tx\r\nENDIF\r\n"},
      {"--step 3 --char space", "IF a\r\n\t\tx\r\nENDIF\r\n", "IF a\r\n   x\r\nENDIF\r\n"},
      {"--step 2 --char 46", "IF a\nx\nENDIF\n", "IF a\n..x\nENDIF\n"},
      {"--char space", "IF a\n  x = 1\n    y", "IF a\n x = 1\n y"},
      {"--char space", "IF a\r\nx\r\n", "IF a\r\n x\r\n"},
      {"", "   x", "x"},
      {"", "", ""},
      {"--case-lines", "DO CASE\r\nCASE a\r\nx\r\nENDCASE\r\n", "DO CASE\r\n\tCASE a\r\n\t\tx\r\nENDCASE\r\n"},
      {"--proc-bodies", "PROCEDURE p\r\nx\r\nRETURN\r\n", "PROCEDURE p\r\n\tx\r\nRETURN\r\n"},
      {"--func-bodies", "FUNCTION f\r\nx\r\nRETURN\r\n", "FUNCTION f\r\n\tx\r\nRETURN\r\n"},
      {"--drop-blank", "IF a\r\n\r\nx\r\nENDIF\r\n  \t", "IF a\r\n\tx\r\nENDIF\r\n"},
      // The lone CR and the LF added for the run make a blank line, which is dropped.
      {"--drop-blank", "x\n\r", "x\n"},
      {"--win --char space", "IF a\r\nx\r\nENDIF", "IF a\r\n x\r\nENDIF"},
      {"", "IF a\r\n x\0y\rz\nENDIF\r\n"s, "IF a\r\n\tx\0y\rz\nENDIF\r\n"s},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.args) + " on '" + c.input + "'");
    const Outcome filtered = Run(c.args, c.input);
    EXPECT_EQ(filtered.status, 0) << filtered.err;
    EXPECT_EQ(filtered.out, c.expected);
    Write("c.prg", c.input);
    EXPECT_EQ(Run(std::string(c.args) + " c.prg").out, c.expected);
  }
}

TEST_F(IndentToolTest, CheckListsFilesThatWouldChangeAndChangesNothing) {
  Write("good.prg", "IF a\r\n\tx\r\nENDIF\r\n");
  Write("bad.prg", "IF a\r\nx\r\nENDIF\r\n");
  const Outcome both = Run("--check good.prg bad.prg");
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(both.out, "bad.prg\n");
  EXPECT_EQ(Read("bad.prg"), "IF a\r\nx\r\nENDIF\r\n");
  EXPECT_EQ(Run("--check good.prg").status, 0);
}

TEST_F(IndentToolTest, InPlaceRewritesChangedFilesAndKeepsTheirMode) {
  Write("a.prg", "IF a\nx\nENDIF\n");
  Write("b.prg", "y\n");
  fs::permissions(dir_ / "a.prg", fs::perms(0640));
  const Outcome outcome = Run("--in-place a.prg b.prg");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(Read("a.prg"), "IF a\n\tx\nENDIF\n");
  EXPECT_EQ(Read("b.prg"), "y\n");
  EXPECT_EQ(fs::status(dir_ / "a.prg").permissions(), fs::perms(0640));
  fs::create_symlink("a.prg", dir_ / "link.prg");
  Write("a.prg", "IF b\ny\nENDIF\n");
  EXPECT_EQ(Run("--in-place link.prg").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.prg"));
  EXPECT_EQ(Read("a.prg"), "IF b\n\ty\nENDIF\n");
  fs::remove(dir_ / "link.prg");
  size_t files = 0;
  for (const auto &entry : fs::directory_iterator(dir_)) files += entry.path().filename().string()[0] != '.';
  EXPECT_EQ(files, 2u);  // no temporary file left behind
}

TEST_F(IndentToolTest, BadFilesAreNamedAndTheOthersStillDone) {
  Write("ok.prg", "IF a\r\nx\r\nENDIF\r\n");
  fs::create_directory(dir_ / "sub");
  const Outcome outcome = Run("missing.prg sub ok.prg");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "IF a\r\n\tx\r\nENDIF\r\n");
  EXPECT_EQ(outcome.err,
            "vork indent: cannot read 'missing.prg': No such file or directory\n"
            "vork indent: cannot read 'sub': is a directory\n");
}

TEST_F(IndentToolTest, WrongCommandLinesAreRefused) {
  for (const char *args : {"--step", "--step 256", "--char tabs", "--frobnicate"}) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2) << args;
    EXPECT_NE(outcome.err.find("usage: vork indent"), std::string::npos) << args;
  }
  EXPECT_EQ(Run("--help").status, 0);
}

}  // namespace
