// `vork indent` as a user runs it: the built command on files in a scratch folder.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include <gmock/gmock.h>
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
      {"--step 2 --char 32", "IF a\nx\nENDIF\n", "IF a\n  x\nENDIF\n"},
      {"--step 0x2 --char 9", "IF a\nx\nENDIF\n", "IF a\n\t\tx\nENDIF\n"},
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
      // What a TEXT block writes out is left alone, unless asked.
      {"--drop-blank", "IF a\nTEXT\n  k\n\n\tIF\nENDTEXT\nENDIF\n", "IF a\n\tTEXT\n  k\n\n\tIF\n\tENDTEXT\nENDIF\n"},
      {"--indent-text --drop-blank", "IF a\nTEXT\n  k\n\n\tIF\nENDTEXT\nENDIF\n", "IF a\n\tTEXT\n\tk\n\tIF\n\tENDTEXT\nENDIF\n"},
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

std::string Repeated(const std::string &line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Whether a file changes is told by the result alone, whatever became of the
// line end added for the run and however the length moved.
TEST_F(IndentToolTest, CheckTellsAChangeOfAnyKind) {
  struct Case {
    const char *args;
    std::string content;
    bool changes;
  };
  const Case cases[] = {
      {"", "IF a\r\n\tx\r\nENDIF", false},  // no line end at the end
      {"", "IF a\n\tx\nENDIF\r", false},
      {"", "IF a\r\nx\r\nENDIF", true},
      {"", "x\r\n\t", true},  // only the last line's blanks go
      {"--drop-blank", "x\r\n\r\n", true},  // shorter at the end
      {"--drop-blank", "x\r\n  \t", true},
      {"--drop-blank", "x\r\n", false},
      {"--step 8 --char space", "IF a\r\n x\r\nENDIF\r\n", true},  // longer
      {"--step 8 --char space", "IF a\r\n        x\r\nENDIF\r\n", false},
      {"", "\tIF a\r\nx\r\nENDIF\r\n", true},  // as long as before: a TAB moved
      {"", Repeated("x = 1\r\n", 300) + "IF a\r\nx\r\n\tENDIF\r\n", true},  // so, further on
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.args) + " on '" + c.content + "'");
    Write("c.prg", c.content);
    const Outcome outcome = Run(std::string(c.args) + " --check c.prg");
    EXPECT_EQ(outcome.status, c.changes ? 1 : 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.changes ? "c.prg\n" : "");
  }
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
  EXPECT_TRUE(outcome.err.starts_with("vork indent: cannot read 'missing.prg': No such file or directory\n"
                                      "vork indent: cannot read 'sub': is a directory\n"))
      << outcome.err;
  EXPECT_THAT(outcome.err, testing::ContainsRegex("\nvork indent: 3 files, 1 to change, 2 failed, 16 bytes, [0-9.]+ s\n$"))
      << "the summary line";
}

TEST_F(IndentToolTest, WrongCommandLinesAreRefused) {
  // A fill character that is no blank would change bytes that are not indentation.
  for (const char *args : {"--step", "--step 256", "--char tabs", "--char 46", "--char 65", "--char 0", "--frobnicate",
                           "--lines 3", "--lines a:b", "--lines 0:2", "--lines 2:3 a.prg b.prg", "--lines 1:1 -R .",
                           "-j 0", "--jobs x",
                           "--in-place --check", "--in-place --diff", "--stdin-filename"}) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2) << args;
    EXPECT_NE(outcome.err.find("usage: vork indent"), std::string::npos) << args;
  }
  // What each is told, before the usage.
  const std::pair<const char *, const char *> told[] = {
      {"--frob=2", "unknown option '--frob'"},
      {"-x", "unknown option '-x'"},
      {"-Rx", "unknown option '-x'"},
      // A shortened name would change its meaning when a later option shares its start.
      {"--ste 3", "unknown option '--ste'"},
      {"--in", "unknown option '--in'"},
      {"--check=yes", "'--check' takes no value"},
      {"--step", "'--step' needs a value"},
      {"-j", "'-j' needs a value"},
      {"--step=x", "bad value 'x' for '--step'"},
      {"--step -3", "bad value '-3' for '--step'"},
      {"--char=", "bad value '' for '--char'"},
      {"--include=", "bad value '' for '--include'"},
      {"-j0", "'-j' needs a number from 1 to 1024"},
      {"--jobs=1025", "'--jobs' needs a number from 1 to 1024"},
      {"--diff --in-place", "'--in-place' cannot go with '--check' or '--diff'"},
  };
  for (const auto &[args, message] : told) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2) << args;
    EXPECT_TRUE(outcome.err.starts_with("vork indent: "s + message + "\nusage: vork indent")) << args << ": " << outcome.err;
  }
  EXPECT_EQ(Run("--help").status, 0);
}

// Every spelling people type means the same run: values joined or apart,
// short options bundled, options after the files, "--" and "-".
TEST_F(IndentToolTest, SpellingsOfOneCommandLineMeanTheSame) {
  Write("a.prg", "IF a\nx\nENDIF\n");
  Write("-b.prg", "DO CASE\nCASE a\nx\nENDCASE\n");
  const std::string expected = "IF a\n   x\nENDIF\nDO CASE\n   CASE a\n      x\nENDCASE\n";
  for (const char *args : {"--step 3 --char space --case-lines -j 2 a.prg -- -b.prg",
                           "--step=3 --char=space --case-lines --jobs=2 a.prg ./-b.prg",
                           "a.prg --step=3 -j2 --char space --case-lines -- -b.prg",
                           "-Rj2 --case-lines --step 3 --char=space - ./-b.prg"}) {
    const Outcome outcome = Run(args, "IF a\nx\nENDIF\n");
    EXPECT_EQ(outcome.status, 0) << args << ": " << outcome.err;
    EXPECT_EQ(outcome.out, expected) << args;
  }
}

// The options a command's --help names (-x, --word), as they stand in a text.
std::set<std::string> OptionsIn(const std::string &text) {
  const auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; };
  std::set<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '-' || (i > 0 && part(text[i - 1]))) continue;
    size_t end = i;
    while (end < text.size() && part(text[end])) ++end;
    const std::string word = text.substr(i, end - i);
    const size_t dashes = word.starts_with("--") ? 2 : 1;
    if (word.size() > dashes && std::isalpha(static_cast<unsigned char>(word[dashes])) &&
        word.find_first_of("0123456789_") == std::string::npos && !word.ends_with("-"))
      found.insert(word);
    i = end;
  }
  return found;
}

// --help and the README's section on each command name the same options.
TEST_F(IndentToolTest, HelpAndReadmeNameTheSameOptions) {
  std::ifstream in(VORK_SOURCE_DIR "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::pair<const char *, const char *> commands[] = {{"indent", "\n## Re-indenting files"},
                                                            {"procs", "\n## Procedure lists"}};
  for (const auto &[command, heading] : commands) {
    SCOPED_TRACE(command);
    const size_t start = readme.find(heading);
    ASSERT_NE(start, std::string::npos);
    const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
    const Outcome help = RunVork(command, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(OptionsIn(help.out), OptionsIn(section));
  }
}

// Every subcommand answers --help and --version on standard output, the
// write checked, and takes an option's value after '=' as well as apart.
TEST_F(IndentToolTest, EverySubcommandAnswersHelpAndVersion) {
  for (const char *command : {"run", "edit", "indent", "procs", "lsp"}) {
    SCOPED_TRACE(command);
    const Outcome help = RunVork(command, "--startup=x --help");
    if (command != "edit"s) {
      EXPECT_EQ(help.status, 2) << "--startup is edit's";
    } else {
      EXPECT_EQ(help.status, 0) << help.err;
      EXPECT_THAT(help.out, testing::StartsWith("usage: vork edit [options] FILE...\n"));
      EXPECT_THAT(help.out, testing::HasSubstr("\n  --startup SCRIPT      run SCRIPT"));
    }
    const Outcome alone = RunVork(command, "-h");
    EXPECT_EQ(alone.status, 0);
    EXPECT_THAT(alone.out, testing::StartsWith("usage: vork "s + command + " [options]"));
    EXPECT_THAT(alone.out, testing::HasSubstr("\nExit status: "));
    const Outcome version = RunVork(command, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, testing::MatchesRegex("vork [0-9.]+ \\([A-Za-z]+ build\\)\n"
                                                   "vorkdemo-dos.so: /.*/vorkdemo-dos.so\n"
                                                   "vorkdemo-win.so: /.*/vorkdemo-win.so\n"));
    for (const char *asked : {"--help", "--version"}) {
      const Outcome full = RunShell("\"$VORK\" "s + command + " " + asked + " >/dev/full");
      EXPECT_EQ(full.status, 2) << asked;
      EXPECT_EQ(full.err, "vork "s + command + ": cannot write to standard output: No space left on device\n");
    }
  }
  EXPECT_EQ(RunShell("\"$VORK\" --version").out, RunVork("indent", "--version").out);
  const Outcome moved = RunShell("mkdir none && VORK_BIN_DIR=$PWD/none \"$VORK\" --version");
  EXPECT_THAT(moved.out, testing::HasSubstr("\nvorkdemo-win.so: not found (looked for "));
  EXPECT_EQ(RunShell("\"$VORK\" --help >/dev/full").status, 2);
}

// What an editor's "format selection" needs: the lines asked for, indented as
// the whole file would indent them, and not one other byte touched.
TEST_F(IndentToolTest, LinesChangeOnlyTheirOwnLeadingBlanks) {
  const std::string text = "IF a\r\n  x\r\n    DO WHILE b\r\ny\r\n\r\nENDDO\r\n   ENDIF\r\n z";
  struct Case {
    const char *args;
    std::string expected;
  };
  const Case cases[] = {
      {"--lines 2:2", "IF a\r\n\tx\r\n    DO WHILE b\r\ny\r\n\r\nENDDO\r\n   ENDIF\r\n z"},
      {"--lines 4:4 --lines 7:8", "IF a\r\n  x\r\n    DO WHILE b\r\n\t\ty\r\n\r\nENDDO\r\nENDIF\r\nz"},
      {"--lines 1:8", "IF a\r\n\tx\r\n\tDO WHILE b\r\n\t\ty\r\n\r\n\tENDDO\r\nENDIF\r\nz"},
      // Blank lines go only where they were asked for.
      {"--drop-blank --lines 5:6", "IF a\r\n  x\r\n    DO WHILE b\r\ny\r\n\tENDDO\r\n   ENDIF\r\n z"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome outcome = Run(c.args, text);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.expected);
  }
  Write("a.prg", text);
  for (const char *bad : {"--lines 3:2", "--lines 8:9", "--lines 1:3 --lines 3:4",
                          "--lines 5:6 --lines 1:5"}) {
    SCOPED_TRACE(bad);
    const Outcome outcome = Run(std::string(bad) + " --in-place a.prg");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.err, testing::StartsWith("vork indent: cannot re-indent 'a.prg': the line range"));
    EXPECT_EQ(Read("a.prg"), text);
  }
}

// The diff is checked by what matters: the real `patch -p1` turns the files
// into what --in-place makes of them.
TEST_F(IndentToolTest, DiffAppliesWithPatch) {
  fs::create_directories(dir_ / "old" / "sub");
  const std::pair<const char *, std::string> files[] = {
      {"sub/CRLF.PRG", "IF a\r\nx\r\nENDIF\r\n"},
      {"sub/noend.prg", "* head\n*\n*\n*\n*\n*\nIF a\n\n\nx\n*\n*\n*\n*\n*\n*\n*\n*\nIF b\ny\nENDIF\nENDIF"},
      {"same.prg", "x\n"},
      {"sub/two words.prg", "IF a\nx\nENDIF\n"},
  };
  std::string names;
  for (const auto &[name, bytes] : files) {
    Write(std::string("old/") + name, bytes);
    names += std::string(" '") + name + "'";
  }
  fs::copy(dir_ / "old", dir_ / "new", fs::copy_options::recursive);
  for (const char *options : {"", "--drop-blank --step 3 --char space"}) {
    SCOPED_TRACE(options);
    // A file named twice gives one diff: patch would take a second for one
    // applied already and undo it.
    const Outcome diff = RunShell(std::string("cd old && \"$VORK\" indent --diff ") + options + names +
                                  " ./sub/CRLF.PRG");
    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_THAT(diff.out, testing::StartsWith("--- a/sub/CRLF.PRG\n+++ b/sub/CRLF.PRG\n@@ -1,3 +1,3 @@\n"));
    EXPECT_EQ(diff.out.find("same.prg"), std::string::npos);
    Write("change.diff", diff.out);
    const Outcome patched = RunShell("cd old && patch -p1 --quiet < ../change.diff");
    EXPECT_EQ(patched.status, 0) << patched.out << patched.err;
    EXPECT_EQ(RunShell(std::string("cd new && \"$VORK\" indent --in-place ") + options + names).status, 0);
    for (const auto &[name, bytes] : files) {
      EXPECT_EQ(Read(std::string("old/") + name), Read(std::string("new/") + name)) << name;
      Write(std::string("old/") + name, bytes);
      Write(std::string("new/") + name, bytes);
    }
    EXPECT_EQ(RunShell(std::string("cd old && \"$VORK\" indent --check --diff ") + options + names).status, 1);
  }
}

// A diff names each file from the current folder, or from the top of its git
// work tree when it lies outside, so that patch -p1 applies it there.
TEST_F(IndentToolTest, DiffNamesFilesAsPatchFindsThem) {
  fs::create_directories(dir_ / "proj" / "src");
  fs::create_directories(dir_ / "work");
  ASSERT_EQ(RunShell("git init -q proj").status, 0);
  struct Case {
    const char *from;  // where vork runs
    const char *file;  // as named there
    const char *header;
    const char *patchIn;
  };
  const Case cases[] = {
      {"work", "../proj/src/X.PRG", "--- a/src/X.PRG\n+++ b/src/X.PRG\n", "proj"},
      {"proj", "./src/../src//X.PRG", "--- a/src/X.PRG\n+++ b/src/X.PRG\n", "proj"},
      {"proj/src", "X.PRG", "--- a/X.PRG\n+++ b/X.PRG\n", "proj/src"},
      {"proj/src", "$PWD/X.PRG", "--- a/X.PRG\n+++ b/X.PRG\n", "proj/src"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    Write("proj/src/X.PRG", "IF a\r\nx\r\nENDIF\r\n");
    const Outcome diff = RunShell("cd "s + c.from + " && \"$VORK\" indent --diff \"" + c.file + "\" > \"$OLDPWD/x.diff\"");
    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_THAT(Read("x.diff"), testing::StartsWith(c.header));
    const Outcome patched = RunShell("cd "s + c.patchIn + " && patch -p1 --quiet < \"$OLDPWD/x.diff\"");
    EXPECT_EQ(patched.status, 0) << patched.out << patched.err;
    EXPECT_EQ(Read("proj/src/X.PRG"), "IF a\r\n\tx\r\nENDIF\r\n");
  }
}

// In a git work tree -R leaves out what git ignores (a tracked file stays),
// and anywhere hidden folders, unless --no-ignore.
TEST_F(IndentToolTest, RecursionLeavesOutWhatGitIgnoresAndHiddenFolders) {
  for (const char *name : {"repo/a.prg", "repo/build/b.prg", "repo/x.gen.prg", "repo/kept.gen.prg", "repo/.cache/c.prg",
                           "repo/sub/d.prg", "repo/sub/.e.prg", "plain/.hide/f.prg", "plain/g.prg"}) {
    fs::create_directories((dir_ / name).parent_path());
    Write(name, "  x\n");
  }
  Write("repo/.gitignore", "build/\n*.gen.prg\n");
  ASSERT_EQ(RunShell("cd repo && git init -q && git add -f kept.gen.prg").status, 0);
  const std::pair<const char *, const char *> cases[] = {
      {"-R repo", "repo/a.prg\nrepo/kept.gen.prg\nrepo/sub/.e.prg\nrepo/sub/d.prg\n"},
      {"-R repo/sub plain", "repo/sub/.e.prg\nrepo/sub/d.prg\nplain/g.prg\n"},
      {"-R --no-ignore repo plain",
       "repo/.cache/c.prg\nrepo/a.prg\nrepo/build/b.prg\nrepo/kept.gen.prg\nrepo/sub/.e.prg\nrepo/sub/d.prg\n"
       "repo/x.gen.prg\nplain/.hide/f.prg\nplain/g.prg\n"},
      // What is named is taken, whatever git says of it.
      {"-R repo/build repo/x.gen.prg", "repo/build/b.prg\nrepo/x.gen.prg\n"},
  };
  for (const auto &[args, listed] : cases) {
    SCOPED_TRACE(args);
    const Outcome outcome = Run("--check "s + args);
    EXPECT_EQ(outcome.out, listed) << outcome.err;
  }
}

TEST_F(IndentToolTest, StandardInputTakesTheGivenName) {
  const Outcome diff = Run("--diff --stdin-filename src/MAIN.PRG", "IF a\nx\nENDIF\n");
  EXPECT_THAT(diff.out, testing::StartsWith("--- a/src/MAIN.PRG\n+++ b/src/MAIN.PRG\n"));
  // A name patch would misread is refused, not written.
  const Outcome tab = Run("--diff --stdin-filename $'a\\tb.prg'", "IF a\nx\nENDIF\n");
  EXPECT_EQ(tab.status, 2);
  EXPECT_EQ(tab.out, "");
  EXPECT_EQ(tab.err, "vork indent: cannot diff 'a\tb.prg': a name with a TAB or line end cannot stand in a diff\n");
  const Outcome check = Run("--check --stdin-filename src/MAIN.PRG", "IF a\nx\nENDIF\n");
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "src/MAIN.PRG\n");
  EXPECT_EQ(Run("--check", "IF a\nx\nENDIF\n").out, "-\n");
}

// Parallel runs print exactly what a serial run prints, messages included.
TEST_F(IndentToolTest, JobsGiveTheSerialRunsBytes) {
  std::string names;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "f" + std::to_string(i) + ".prg";
    std::string text;
    for (int k = 0; k <= i * 300; ++k) text += "IF a\r\nx = " + std::to_string(k) + "\r\nENDIF\r\n";
    Write(name, text);
    names += " " + name + (i % 5 == 0 ? " missing" + std::to_string(i) + ".prg" : "");
  }
  const auto withoutSummary = [](std::string err) { return err.substr(0, err.rfind("vork indent: 1")); };
  for (const char *mode : {"", "--check", "--diff"}) {
    SCOPED_TRACE(mode);
    const Outcome serial = Run(std::string(mode) + " -j 1" + names);
    EXPECT_EQ(serial.status, 2);
    for (const char *jobs : {"-j 4", "--jobs 16", ""}) {
      const Outcome parallel = Run(std::string(mode) + " " + jobs + names);
      EXPECT_EQ(parallel.status, serial.status) << jobs;
      EXPECT_EQ(parallel.out, serial.out) << jobs;
      EXPECT_EQ(withoutSummary(parallel.err), withoutSummary(serial.err)) << jobs;
    }
  }
  const Outcome inPlace = Run("--in-place -j 3" + names);
  EXPECT_EQ(inPlace.status, 2);
  EXPECT_EQ(Run("--check" + names).out, "");
  // Named thrice, a file is rewritten once, not by three workers at a time
  // that each find it changed by another.
  std::string dup;
  for (int k = 0; k < 30000; ++k) dup += "IF a\r\nx\r\nENDIF\r\n";
  Write("dup.prg", dup);
  const Outcome once = Run("--in-place -j 3 dup.prg ./dup.prg dup.prg");
  EXPECT_EQ(once.status, 0) << once.err;
  EXPECT_EQ(Run("--check dup.prg").status, 0);
}

// Tasks given ahead with long names fill the pipe to a worker while its
// results fill the pipe back: the run must not stall with both full.
TEST_F(IndentToolTest, LongNamesDoNotStallAParallelRun) {
  std::string deep = "top";
  for (int level = 0; level < 15; ++level) deep += "/" + std::string(200, static_cast<char>('a' + level));
  std::string text;
  while (text.size() < (100 << 10)) text += "IF a\r\nx = 1\r\nENDIF\r\n";
  fs::create_directories(dir_ / deep);
  for (int i = 0; i < 80; ++i) Write(deep + "/f" + std::to_string(i) + ".prg", text);
  const Outcome serial = Run("-R -j 1 top");
  ASSERT_EQ(serial.status, 0) << serial.err;
  // A stall ends as a failure, not as a test that never ends.
  const Outcome parallel = RunShell("timeout 600 \"$VORK\" indent -R -j 2 top");
  EXPECT_EQ(parallel.status, 0) << parallel.err;
  EXPECT_TRUE(parallel.out == serial.out);
}

// Workers put their output where the runner takes it in turn, in a ring of a
// few megabytes each. The large files, last on the command line, go first and
// wait for the small ones before them, whose outputs go round each ring past
// them; and one output is larger than a ring. All come out as a serial run
// gives them.
TEST_F(IndentToolTest, OutputsOfEverySizeComeInOrder) {
  std::string names;
  const auto add = [&](const std::string &name, size_t lines) {
    std::string text;
    const std::string line = "IF a\r\nx = '" + name + "'\r\nENDIF\r\n";
    for (size_t k = 0; k < lines; ++k) text += line;
    Write(name, text);
    names += " " + name;
  };
  for (int i = 0; i < 120; ++i) add("small" + std::to_string(i) + ".prg", 3000);
  for (int i = 0; i < 3; ++i) add("large" + std::to_string(i) + ".prg", 100000 + 10000 * i);
  add("huge.prg", 300000);
  const Outcome serial = Run("-j 1" + names);
  ASSERT_EQ(serial.status, 0) << serial.err;
  for (const char *jobs : {"-j 2", "-j 3"}) {
    const Outcome parallel = Run(jobs + names);
    EXPECT_EQ(parallel.status, 0) << jobs << parallel.err;
    EXPECT_TRUE(parallel.out == serial.out) << jobs;
  }
}

TEST_F(IndentToolTest, FoldersAreTakenWithRecursionOnly) {
  for (const char *name : {"top/A.PRG", "top/b.prg", "top/c.txt", "top/sub/D.Prg", "top/sub/old/E.prg",
                           "top/zz/F.PRG", "top/zz/g.spr"}) {
    fs::create_directories((dir_ / name).parent_path());
    Write(name, "x\n");
  }
  fs::create_symlink("A.PRG", dir_ / "top" / "link.prg");
  struct Case {
    const char *args;
    const char *listed;
  };
  const Case cases[] = {
      {"-R top", "top/A.PRG\ntop/b.prg\ntop/sub/D.Prg\ntop/sub/old/E.prg\ntop/zz/F.PRG\n"},
      {"-R --exclude old --exclude 'a.*' top/", "top/b.prg\ntop/sub/D.Prg\ntop/zz/F.PRG\n"},
      {"--recursive --include '*.spr' --include 'sub/*' top", "top/sub/D.Prg\ntop/zz/g.spr\n"},
      {"-R top/b.prg top/sub/old", "top/b.prg\ntop/sub/old/E.prg\n"},
      // "**/" is any number of folders, none too, as in .gitignore.
      {"-R --include '**/*.prg' top", "top/A.PRG\ntop/b.prg\ntop/sub/D.Prg\ntop/sub/old/E.prg\ntop/zz/F.PRG\n"},
      {"-R --include 'sub/**/*.prg' top", "top/sub/D.Prg\ntop/sub/old/E.prg\n"},
      {"-R --include '**/old/**/*.prg' --include '**/zz/*' top", "top/sub/old/E.prg\ntop/zz/F.PRG\ntop/zz/g.spr\n"},
      {"-R --exclude '**/sub/**/e.prg' --exclude '**/zz' top", "top/A.PRG\ntop/b.prg\ntop/sub/D.Prg\n"},
      // Elsewhere "**" is two '*' within a name.
      {"-R --include 'z**/*' --include '**/**/**/**/**/**/**/**/old/*.prg' top",
       "top/sub/old/E.prg\ntop/zz/F.PRG\ntop/zz/g.spr\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args);
    // Each file a line: "  x" comes back as "x", so every file would change.
    for (const auto &entry : fs::recursive_directory_iterator(dir_ / "top")) {
      if (entry.is_regular_file() && !entry.is_symlink()) Write(fs::relative(entry.path(), dir_), "  x\n");
    }
    const Outcome outcome = Run(std::string("--check ") + c.args);
    EXPECT_EQ(outcome.out, c.listed) << outcome.err;
  }
  const Outcome plain = Run("--check top");
  EXPECT_EQ(plain.status, 2);
  EXPECT_EQ(plain.err, "vork indent: cannot read 'top': is a directory\n");
}

// On a terminal the progress line keeps to one row whatever the name (a line
// that wraps leaves its first row behind at each redraw), shows no control
// byte of a name, and is gone before the summary. Standard input held back a
// second makes the run outlast the delay before the line shows.
TEST_F(IndentToolTest, TheProgressLineKeepsToOneRowOfTheTerminal) {
  if (RunShell("command -v tmux").status != 0) GTEST_SKIP() << "tmux is not installed";
  constexpr size_t kColumns = 50;
  Write("b.prg", "IF a\nx\nENDIF\n");
  Write("run.sh", "name=$(printf 'a/folder/of/programs/with/a/name/longer/than/the/row\\033[2J\\302\\233\\377.prg')\n"
                  "(sleep 1; printf 'IF a\\nx\\nENDIF\\n') | '" VORK_BIN_DIR "/vork' indent --check -j 1 "
                  "--stdin-filename \"$name\" - b.prg >/dev/null\n");
  const std::string tmux = "tmux -S tmux.sock -f /dev/null ";
  const Outcome run = RunShell(
      tmux + "new-session -d -x " + std::to_string(kColumns) + " -y 10 'bash --norc --noprofile' && " + tmux +
      "pipe-pane -o 'cat >tty.log' && " + tmux + "send-keys 'bash run.sh; " + tmux +
      "wait-for -S done' Enter && timeout 30 " + tmux + "wait-for done; " + tmux + "capture-pane -p -J >screen; " +
      tmux + "kill-server");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = Read("tty.log");
  for (const char *control : {"\033[2J", "\302\233", "\377"})
    EXPECT_EQ(log.find(control), std::string::npos) << "the name's control bytes reached the terminal";
  size_t drawn = 0;
  for (size_t at = log.find("\r\033[K"); at != std::string::npos; at = log.find("\r\033[K", at + 1)) {
    const std::string line = log.substr(at + 4, log.find_first_of("\r\n", at + 4) - at - 4);
    if (!line.starts_with("vork indent: 1/2 ")) continue;
    ++drawn;
    EXPECT_LT(line.size(), kColumns) << line;
    EXPECT_THAT(line, testing::HasSubstr("/the/row?[2J???.prg"));
  }
  EXPECT_GT(drawn, 0u) << log;
  const std::string screen = Read("screen");
  EXPECT_THAT(screen, testing::ContainsRegex("\nvork indent: 2 files, 2 to change, 0 failed, 26 bytes, [0-9.]+ s"));
  EXPECT_EQ(screen.find('%'), std::string::npos) << screen;
}

// Vim as an editor filter: a range through --lines over the whole buffer, =
// with vork indent as its equalprg, and = with editors/vim/vork_indent.vim on
// a fragment inside a structure.
TEST_F(IndentToolTest, VimFiltersThroughIt) {
  if (RunShell("command -v vim").status != 0) GTEST_SKIP() << "vim is not installed";
  const std::string text = "IF a\nx\nDO WHILE b\ny\nENDDO\nENDIF\n";
  struct Case {
    const char *commands;
    const char *expected;
  };
  const Case cases[] = {
      {"-c '%!vork indent --lines 3:4 --stdin-filename V.PRG'", "IF a\nx\n\tDO WHILE b\n\t\ty\nENDDO\nENDIF\n"},
      {"-c 'set equalprg=vork\\ indent\\ --char\\ space' -c 'normal gg=G'",
       "IF a\n x\n DO WHILE b\n  y\n ENDDO\nENDIF\n"},
      {"--cmd 'source " VORK_SOURCE_DIR "/editors/vim/vork_indent.vim' -c 'normal 3G=j'",
       "IF a\nx\n\tDO WHILE b\n\t\ty\nENDDO\nENDIF\n"},
      {"--cmd 'source " VORK_SOURCE_DIR "/editors/vim/vork_indent.vim' -c 'normal 4G=='",
       "IF a\nx\nDO WHILE b\n\t\ty\nENDDO\nENDIF\n"},
      {"--cmd 'source " VORK_SOURCE_DIR "/editors/vim/vork_indent.vim' -c 'normal 2GVjj='",
       "IF a\n\tx\n\tDO WHILE b\n\t\ty\nENDDO\nENDIF\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.commands);
    Write("V.PRG", text);
    const Outcome outcome = RunShell("PATH=\"" VORK_BIN_DIR ":$PATH\" vim -u NONE -i NONE -N -es " +
                                     std::string(c.commands) + " -c wq V.PRG");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(Read("V.PRG"), c.expected);
  }
  const auto equal = [&](const std::string &before, const char *keys) {
    Write("V.PRG", before);
    RunShell("PATH=\"" VORK_BIN_DIR ":$PATH\" vim -u NONE -i NONE -N -es --cmd 'source " VORK_SOURCE_DIR
             "/editors/vim/vork_indent.vim' -c 'normal " + std::string(keys) + "' -c wq V.PRG");
    return Read("V.PRG");
  };
  // A last empty line is a line of the buffer too.
  EXPECT_EQ(equal("IF a\nx\nENDIF\n\n", "2G=="), "IF a\n\tx\nENDIF\n\n");
  EXPECT_EQ(equal("IF a\nx\nENDIF\n\n", "gg=G"), "IF a\n\tx\nENDIF\n\n");
  // Blank lines dropped from the range, and only from it.
  Write(".editorconfig", "[*]\nvork_drop_blank = true\n");
  EXPECT_EQ(equal("IF a\n\nx\n\nDO WHILE b\n\ny\nENDDO\n\nENDIF\n", "3G=4j"),
            "IF a\n\n\tx\n\tDO WHILE b\n\t\ty\nENDDO\n\nENDIF\n");
  // When vork indent fails, = leaves the buffer as it was.
  Write(".editorconfig", "[*]\nvork_drop_blank = yes\n");
  EXPECT_EQ(equal(text, "3G=j"), text);
}

}  // namespace
