/*
 * Runs shell command lines in a scratch folder and collects their exit status and output. RunVork
 * builds a line for RunShell, which passes the command and its streams through dot files in that
 * folder. VorkAsNobody stands apart: it gives the start of a command line that drops root, backed
 * by one shared copy of the built files.
 */
#include "support/vork_command.h"

#include <sys/wait.h>

#include <unistd.h>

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
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // later command reads them.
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
  // The arguments are joined unquoted, so the shell splits and expands them; a name with spaces
  // needs its own quotes.
  return RunShell("\"$VORK\" " + subcommand + " " + args, input);
}

CommandOutcome VorkCommandTest::RunShell(const std::string &commandLine, const std::string &input) {
  Write(".stdin", input);
  // Kept in a file and not put into the string for system(), so the command line may hold quotes
  // of either kind without escaping.
  Write(".command", commandLine + "\n");
  const std::string command =
      "cd '" + dir_.string() + "' && VORK='" VORK_BIN_DIR "/vork' bash .command <.stdin >.stdout 2>.stderr";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(".stdout"), Read(".stderr")};
}

namespace {

// Made once for the test program and removed when it ends.
class ReachableCopy {
 public:
  ReachableCopy() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/vork-anyone-XXXXXX";
    if (!mkdtemp(pattern)) {
      why_ = "no scratch folder for a copy of vork";
      return;
    }
    folder_ = pattern;
    std::error_code error;
    // mkdtemp makes the folder with mode 0700, which would keep the other user out.
    fs::permissions(folder_, fs::perms(0755), error);
    for (const char *file : {"vork", "vorkdemo-dos.so", "vorkdemo-win.so"}) {
      const fs::path from = fs::path(VORK_BIN_DIR) / file;
      // A hard link cannot cross file systems, so a failed link falls back to a copy, whose result
      // replaces the error.
      fs::create_hard_link(from, folder_ / file, error);
      if (error) fs::copy_file(from, folder_ / file, error);
      if (error) {
        why_ = "cannot copy " + from.string() + ": " + error.message();
        return;
      }
    }
    // A module that cannot be loaded fails even --check of an empty text.
    const std::string probe = Command() + " indent --check </dev/null >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) why_ = "the user nobody cannot run vork from " + folder_.string();
  }
  ~ReachableCopy() {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }
  std::string Command(std::string *why) const {
    if (!why_.empty()) {
      *why = why_;
      return "";
    }
    return Command();
  }

 private:
  // The modules beside the copy, whatever the tests' environment names.
  std::string Command() const {
    return "setpriv --reuid=65534 --regid=65534 --clear-groups env VORK_BIN_DIR='" + folder_.string() + "' '" +
           (folder_ / "vork").string() + "'";
  }

  std::filesystem::path folder_;
  std::string why_;
};

}  // namespace

std::string VorkAsNobody(std::string *why) {
  if (geteuid() != 0) {
    *why = "needs root to run as another user";
    return "";
  }
  // Built on the first call made as root; a failure is kept as well, so later calls give the same
  // reason without another try.
  static const ReachableCopy copy;
  return copy.Command(why);
}

}  // namespace vork_test
