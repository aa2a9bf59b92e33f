// `vork indent` configured by a tree of real .editorconfig files, read by the
// EditorConfig library: nearest file first, the command line over both.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
  // Each key's bad value is named where it is written, also for indent_size,
  // whose value the library copies into tab_width.
  struct Bad {
    const char *line;
    const char *said;
  };
  const Bad bads[] = {
      {"indent_style = tabs", "'tabs' for 'indent_style' (tab or space)"},
      {"indent_size = -1", "'-1' for 'indent_size' (0 to 255 or tab)"},
      {"indent_size = 256", "'256' for 'indent_size' (0 to 255 or tab)"},
      {"indent_size = two", "'two' for 'indent_size' (0 to 255 or tab)"},
      {"tab_width = 0", "'0' for 'tab_width' (1 to 255)"},
      {"vork_case_lines = 1", "'1' for 'vork_case_lines' (true or false)"},
      {"vork_keep_text = maybe", "'maybe' for 'vork_keep_text' (true or false)"},
  };
  for (const Bad &b : bads) {
    SCOPED_TRACE(b.line);
    Write("bad/.editorconfig", std::string("[*.prg]\nindent_style = space\n") + b.line + "\n");
    const Outcome bad = Run("--in-place bad/d.prg");
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, testing::EndsWith("/bad/.editorconfig:3: bad value " + std::string(b.said) + "\n"));
    EXPECT_EQ(Read("bad/d.prg"), kProgram);
  }
  // 0 is a step of its own: no indentation, also with TABs.
  for (const char *style : {"space", "tab"}) {
    Write("bad/.editorconfig", std::string("[*]\nindent_style = ") + style + "\nindent_size = 0\n");
    const Outcome flat = Run("--case-lines bad/d.prg");
    EXPECT_EQ(flat.status, 0) << flat.err;
    EXPECT_EQ(flat.out, kProgram) << style;
  }
  Write("bad/.editorconfig", "[*\nindent_size = 2\n");
  EXPECT_THAT(Run("bad/d.prg").err, testing::HasSubstr("bad/.editorconfig:1: not a valid EditorConfig line"));
}

// An .editorconfig the library would stall on (a FIFO), read without end (a
// device) or pass over unread (another user's, not readable) stops the run:
// re-indented without it, every file would get the wrong style.
TEST_F(IndentConfigTest, AConfigurationThatCannotBeReadStopsTheRun) {
  const fs::path config = dir_ / "sub" / ".editorconfig";
  struct Case {
    const char *what;
    void (*make)(const fs::path &config);
    const char *reason;
    bool asOtherUser;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path &c) { ASSERT_EQ(mkfifo(c.c_str(), 0644), 0); }, "is a FIFO, not a regular file",
       false},
      {"a device", [](const fs::path &c) { fs::create_symlink("/dev/zero", c); }, "is a device, not a regular file",
       false},
      {"unreadable",
       [](const fs::path &c) {
         std::ofstream(c) << "[*]\nindent_size = 2\n";
         fs::permissions(c, fs::perms::owner_read | fs::perms::owner_write);
       },
       "Permission denied", true},
  };
  fs::permissions(dir_, fs::perms(0755));
  std::string whyNot;
  const std::string nobody = vork_test::VorkAsNobody(&whyNot);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asOtherUser && nobody.empty()) continue;  // whyNot says why
    fs::remove(config);
    c.make(config);
    const std::string vork = c.asOtherUser ? nobody : "\"$VORK\"";
    const Outcome outcome = RunShell("timeout 20 " + vork + " indent --check A.PRG sub/b.prg");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "vork indent: cannot read '" + config.string() + "': " + c.reason + "\n");
  }
  // A folder of that name is no configuration, as the library sees it.
  fs::remove(config);
  fs::create_directory(config);
  EXPECT_EQ(Run("sub/b.prg").out, "PROCEDURE p\nDO CASE\n   CASE a\n      x\nENDCASE\nRETURN\n");
}

// Over many files the configurations are read on the workers too: what
// comes out is what one job gives, bad values and all.
TEST_F(IndentConfigTest, ManyFilesOnManyJobsAreConfiguredAsOnOne) {
  // Each folder's style, as a run over one of its files gives it.
  const std::string folders[] = {"sub/", "wide/", ""};
  std::string styles[3];
  for (int k = 0; k < 3; ++k) styles[k] = Run(folders[k] + (k == 0 ? "b.prg" : k == 1 ? "c.prg" : "A.PRG")).out;
  std::string names, expected;
  for (int i = 0; i < 300; ++i) {
    const std::string name = folders[i % 3] + "m" + std::to_string(i) + ".prg";
    Write(name, kProgram);
    names += " " + name;
    expected += styles[i % 3];
  }
  EXPECT_EQ(Run("-j 4" + names).out, expected);
  const auto withoutSummary = [](const std::string &err) { return err.substr(0, err.rfind("vork indent: 30")); };
  for (const char *extra : {"", " bad/d.prg"}) {
    SCOPED_TRACE(extra);
    const Outcome serial = Run("-j 1" + names + extra);
    const Outcome parallel = Run("-j 4" + names + extra);
    EXPECT_EQ(parallel.status, serial.status);
    EXPECT_EQ(parallel.out, serial.out);
    EXPECT_EQ(withoutSummary(parallel.err), withoutSummary(serial.err));
  }
  // With no configuration file anywhere above them, as with none read.
  for (const char *config : {".editorconfig", "sub/.editorconfig", "wide/.editorconfig"}) fs::remove(dir_ / config);
  const Outcome bare = Run("-j 4" + names);
  EXPECT_EQ(bare.status, 0) << bare.err;
  EXPECT_EQ(bare.out, Run("--no-config -j 4" + names).out);
}

}  // namespace
