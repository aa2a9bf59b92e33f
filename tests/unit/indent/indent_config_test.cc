// `vork indent` configured by a tree of real .editorconfig files, read by the
// EditorConfig library: nearest file first, the command line over both.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = vork_test::CommandOutcome;

constexpr const char *kProgram = "PROCEDURE p\nDO CASE\nCASE a\nx\nENDCASE\nRETURN\n";

class IndentConfigTest : public vork_test::VorkCommandTest {
 protected:
  void SetUp() override {
    VorkCommandTest::SetUp();
    for (const char *folder : {"sub", "wide", "bad", "text"}) fs::create_directories(dir_ / folder);
    Write(".editorconfig", "root = true\n[*]\nindent_style = space\nindent_size = 3\n[*.{prg,PRG}]\nvork_case_lines = true\n");
    Write("sub/.editorconfig", "[*.prg]\nindent_style = tab\nvork_proc_bodies = true\n");
    Write("wide/.editorconfig", "[*]\nindent_style = tab\nindent_size = 8\ntab_width = 4\nvork_case_lines = unset\n");
    Write("bad/.editorconfig", "# our own\n[*.prg]\nindent_size = 2\n\n[*]\nvork_drop_blank = yes\n");
    Write("text/.editorconfig", "[*]\nvork_keep_text = FALSE\nindent_size = unset\n");
    for (const char *name : {"A.PRG", "sub/b.prg", "wide/c.prg", "bad/d.prg", "other.txt"}) Write(name, kProgram);
    Write("text/e.prg", "TEXT\n  k\nENDTEXT\nIF a\nx\nENDIF\n");
  }
  Outcome Run(const std::string &args, const std::string &input = "") { return RunVork("indent", args, input); }
};

TEST_F(IndentConfigTest, NearestFileFirstAndTheCommandLineOverAll) {
  struct Case {
    const char *args;
    std::string expected;
  };
  const Case cases[] = {
      {"A.PRG", "PROCEDURE p\nDO CASE\n   CASE a\n      x\nENDCASE\nRETURN\n"},
      {"sub/b.prg", "PROCEDURE p\n\tDO CASE\n\t\tCASE a\n\t\t\tx\n\tENDCASE\nRETURN\n"},
      {"wide/c.prg", "PROCEDURE p\nDO CASE\nCASE a\n\t\tx\nENDCASE\nRETURN\n"},
      {"other.txt", "PROCEDURE p\nDO CASE\nCASE a\n   x\nENDCASE\nRETURN\n"},
      {"--step 2 --char space sub/b.prg", "PROCEDURE p\n  DO CASE\n    CASE a\n      x\n  ENDCASE\nRETURN\n"},
      {"--no-config sub/b.prg", "PROCEDURE p\nDO CASE\nCASE a\n\tx\nENDCASE\nRETURN\n"},
      {"text/e.prg", "TEXT\nk\nENDTEXT\nIF a\n x\nENDIF\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.expected);
  }
  // Standard input is configured by the name it is given, and only then.
  EXPECT_EQ(Run("--stdin-filename sub/new.prg", kProgram).out, cases[1].expected);
  EXPECT_EQ(Run("", kProgram).out, cases[5].expected);
}

TEST_F(IndentConfigTest, ABadValueStopsTheRunBeforeAnythingChanges) {
  Write("bad/e.prg", kProgram);
  const Outcome outcome = Run("--in-place A.PRG bad/d.prg sub/b.prg bad/e.prg");
  EXPECT_EQ(outcome.status, 2);
  // Said once for all the files it configures.
  EXPECT_THAT(outcome.err, testing::MatchesRegex("vork indent: /.*/bad/\\.editorconfig:6: bad value 'yes' for "
                                                 "'vork_drop_blank' \\(true or false\\)\n"));
  for (const char *name : {"A.PRG", "bad/d.prg", "sub/b.prg"}) EXPECT_EQ(Read(name), kProgram) << name;
  EXPECT_EQ(Run("--no-config bad/d.prg").status, 0);
  Write("bad/.editorconfig", "[*\nindent_size = 2\n");
  EXPECT_THAT(Run("bad/d.prg").err, testing::HasSubstr("bad/.editorconfig:1: not a valid EditorConfig line"));
}

}  // namespace
