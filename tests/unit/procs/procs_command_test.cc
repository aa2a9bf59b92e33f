// `vork procs` as a user runs it: the built program on files in a scratch folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/library_fixture.h"

namespace vork_test {
namespace {

struct CommandRun {
  std::string output;  // standard output, then standard error
  int status = -1;
};

class ProcsCommand : public LibraryFixture {
 protected:
  CommandRun Procs(const std::string &arguments) {
    const std::string command = std::string(VORK_BIN_DIR) + "/vork procs " + arguments + " 2>&1";
    CommandRun run;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char block[4096];
    for (size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;) run.output.append(block, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
};

TEST_F(ProcsCommand, ListsEachFileWithLinesFromOneWhateverItsLineEnds) {
  const std::string lines[] = {"* top", "PROCEDURE Main", "  DO Calc", "FUNCTION Calc", "RETURN 1", ""};
  std::string lf, crlf;
  for (const std::string &line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  WriteFile("LF.PRG", lf);
  WriteFile("CRLF.PRG", crlf);
  for (const char *build : {"", "--win "}) {
    const CommandRun run = Procs(std::string(build) + "LF.PRG CRLF.PRG");
    EXPECT_EQ(run.output,
              "LF.PRG:2: Main\nLF.PRG:4: Calc()\n"
              "CRLF.PRG:2: Main\nCRLF.PRG:4: Calc()\n")
        << build;
    EXPECT_EQ(run.status, 0) << build;
  }
}

TEST_F(ProcsCommand, NamesTheFilesItCannotReadAndGoesOn) {
  WriteFile("GOOD.PRG", "PROCEDURE Only\r\n\r\n");
  WriteFile("NONE.PRG", "x = 1\r\n\r\n");
  std::filesystem::create_directory("DIR.PRG");
  const CommandRun run = Procs("MISSING.PRG DIR.PRG NONE.PRG GOOD.PRG");
  EXPECT_EQ(run.output,
            "vork procs: cannot read 'MISSING.PRG': No such file or directory\n"
            "vork procs: cannot read 'DIR.PRG': Is a directory\n"
            "GOOD.PRG:1: Only\n");
  EXPECT_EQ(run.status, 1);
}

TEST_F(ProcsCommand, AWrongCommandLineShowsTheUsage) {
  for (const char *arguments : {"", "--bad GOOD.PRG"}) {
    const CommandRun run = Procs(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.output.find("usage: vork procs"), std::string::npos) << arguments;
  }
}

}  // namespace
}  // namespace vork_test
