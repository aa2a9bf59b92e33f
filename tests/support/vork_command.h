// Runs the built `vork` command as a user would: in a scratch folder of its
// own, with the standard input given and the outputs and exit status kept.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace vork_test {

struct CommandOutcome {
  int status = -1;  // the exit status, -1 when the command did not exit
  std::string out;
  std::string err;
};

class VorkCommandTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Write(const std::string &name, const std::string &bytes);
  std::string Read(const std::string &name);
  // `vork SUBCOMMAND ARGS` in the scratch folder, standard input from the bytes.
  CommandOutcome RunVork(const std::string &subcommand, const std::string &args, const std::string &input = "");
  // A shell command line in the scratch folder, with $VORK the built command:
  // for what RunVork cannot set up (limits, another user, closed streams).
  // Its standard output and error are kept as RunVork keeps them.
  CommandOutcome RunShell(const std::string &commandLine, const std::string &input = "");

  std::filesystem::path dir_;
};

// strace, for a shell command line: the leak checker of a sanitised build
// cannot run under a tracer, and would fail the run.
inline constexpr const char *kStrace = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace";

// The start of a shell command running `vork` as the user nobody: a copy of
// vork and its modules in a folder any user can reach, wherever the build
// lies (a clone in a 0700 home folder). Empty, with why, when there is no
// such copy or nobody cannot run it: the caller skips.
std::string VorkAsNobody(std::string *why);

}  // namespace vork_test
