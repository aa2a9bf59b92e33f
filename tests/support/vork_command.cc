/*
 * Runs shell command lines in a folder made for each test. RunVork only builds a line and passes
 * it to RunShell, which stores line and input as files, has bash run them with the outputs
 * redirected to files, and reads those back.
 */
#include "support/vork_command.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vork_test {

void VorkCommandTest::SetUp() {
  char pattern[] = "/tmp/vork-command-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
}

void VorkCommandTest::TearDown() { std::filesystem::remove_all(dir_); }

void VorkCommandTest::Write(const std::string &name, const std::string &bytes) {
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

std::string VorkCommandTest::Read(const std::string &name) {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

CommandOutcome VorkCommandTest::RunVork(const std::string &subcommand, const std::string &args,
                                        const std::string &input) {
  // The arguments go in unquoted, so the shell splits and expands them; a test must quote what
  // should stay whole.
  return RunShell("\"$VORK\" " + subcommand + " " + args, input);
}

CommandOutcome VorkCommandTest::RunShell(const std::string &commandLine, const std::string &input) {
  Write(".stdin", input);
  // As a file, the line can hold quotes of either kind without escaping them for the outer
  // command.
  Write(".command", commandLine + "\n");
  const std::string command =
      "cd '" + dir_.string() + "' && VORK='" VORK_BIN_DIR "/vork' bash .command <.stdin >.stdout 2>.stderr";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(".stdout"), Read(".stderr")};
}

}  // namespace vork_test
