// vork lsp: the language server on standard input and output. It hosts the
// library in the stand-in as vork indent does; everything it answers comes
// from the library's own commands.
//
// The library reads and writes files of its own relative to the current
// folder (the peek window's VORKTEMP.PRG); the server runs it in a private
// scratch folder, removed at the end, so nothing lands in the user's.
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "fault_handler.h"
#include "indent_config.h"
#include "lsp/server.h"
#include "os/folder.h"
#include "os/handle.h"
#include "os/signals.h"
#include "sim/library_path.h"
#include "sim/user_file.h"
#include "subcommands.h"

namespace {

enum : int { kExitUsage = 2 };

const CommandHelp kLspHelp = {
    "lsp", "",
    "A language server on standard input and output (JSON-RPC, as editors start it).\n",
    "Exit status: 0 after an exit that followed shutdown, 1 after one without it or at the\n"
    "end of the input, 2 a wrong command line.\n"};

// The options, one row each.
constexpr OptionRow<lsp::ServerOptions> kLspOptions[] = {
    {"dos", 0, nullptr, "drive the DOS deliverable (the default; the setting vork.build changes it)",
     [](lsp::ServerOptions &o, std::string_view, std::string_view) {
       o.build = lsp::Build::Dos;
       return std::string();
     }},
    {"win", 0, nullptr, "drive the Windows deliverable",
     [](lsp::ServerOptions &o, std::string_view, std::string_view) {
       o.build = lsp::Build::Win;
       return std::string();
     }},
    // What some editors add by habit: standard input and output it is.
    {"stdio", 0, nullptr, "taken and ignored: the server speaks on standard input and output",
     [](lsp::ServerOptions &, std::string_view, std::string_view) { return std::string(); }},
};

constexpr const char *kFallbackTemporaryFolder = "/tmp";

// Where scratch folders go: TMPDIR when it names a folder by an absolute name
// (a relative one would put ours among the user's files), else /tmp. The
// choice is put in TMPDIR, so the library's module copy goes there too.
std::string TemporaryFolder() {
  const char *given = std::getenv("TMPDIR");
  std::error_code error;
  if (given && std::filesystem::path(given).is_absolute() && std::filesystem::is_directory(given, error)) return given;
  if (given && *given) {
    std::fprintf(stderr, "vork lsp: TMPDIR '%s' is no absolute name of a folder: %s is used\n", given,
                 kFallbackTemporaryFolder);
  }
  os::SetEnvironment("TMPDIR", kFallbackTemporaryFolder);
  return kFallbackTemporaryFolder;
}

// Runs the server in a scratch folder of its own, removed at the end, on
// SIGINT, SIGTERM and SIGHUP (an editor that stops its server so) and on a
// crash.
class ScratchFolder {
 public:
  // False with the reason.
  bool Enter(std::string &problem) {
    const std::string parent = TemporaryFolder();
    path_ = os::MakeTemporaryFolder(parent + "/vork-lsp-");
    if (path_.empty()) {
      problem = "cannot make a scratch folder in '" + parent + "': " + os::ErrorText(errno);
      return false;
    }
    if (!sim::RemoveOnSignal(path_)) {
      problem = "cannot register the scratch folder '" + path_ + "' for removal";
      return false;
    }
    if (!os::ChangeFolder(path_)) {
      problem = "cannot enter the scratch folder '" + path_ + "': " + os::ErrorText(errno);
      return false;
    }
    return true;
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    sim::ForgetOnSignal(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};

}  // namespace

int LspCommand(int argc, char **argv) {
  lsp::ServerOptions options;
  options.readConfig = [](const std::string &path, std::string &problem) {
    ConfigOutcome outcome = ReadIndentConfig(path);
    problem = outcome.problem;
    return outcome.settings;
  };
  std::vector<BoundOption> rows;
  BindOptions(std::span<const OptionRow<lsp::ServerOptions>>(kLspOptions), options, rows);
  std::vector<std::string> operands;
  const CommandLineRead read = ReadCommandLine(kLspHelp, rows, argc, argv, operands);
  if (read == CommandLineRead::Help || read == CommandLineRead::Version)
    return AnswerOnStandardOutput(kLspHelp, rows, read);
  if (read == CommandLineRead::Wrong || !operands.empty()) {
    if (read == CommandLineRead::Go) std::fprintf(stderr, "vork lsp: unknown argument '%s'\n", operands[0].c_str());
    std::fputs(UsageLine(kLspHelp).c_str(), stderr);
    return kExitUsage;
  }
  // A client that goes away is noticed as a failed write, not a signal.
  os::IgnoreBrokenPipe();
  InstallFaultHandler("vork lsp");
  // The library's folder, made absolute before the server leaves the current one.
  const std::string libraries = std::filesystem::absolute(sim::LibraryDirectory()).string();
  os::SetEnvironment(std::string(sim::kBinDirVariable), libraries);
  ScratchFolder scratch;
  std::string problem;
  if (!scratch.Enter(problem)) {
    std::fprintf(stderr, "vork lsp: %s\n", problem.c_str());
    return kExitUsage;
  }
  lsp::Server server(os::StandardInput(), os::StandardOutput(), options);
  return server.Run();
}
