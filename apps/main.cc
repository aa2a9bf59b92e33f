// vork: the host stand-in's command line. argv[1] names the subcommand; the
// subcommand receives the arguments after it.

#include <cstdio>
#include <string>
#include <string_view>

#include "checked_output.h"
#include "os/handle.h"
#include "os/signals.h"
#include "standard_streams.h"
#include "subcommands.h"
#include "version_text.h"
#include "worker_roles.h"

namespace {

struct Subcommand {
  const char *name;
  int (*run)(int argc, char **argv);
  const char *usage;
};

// One row per subcommand.
constexpr Subcommand kSubcommands[] = {
    {"run", RunCommand, "run SCRIPT|-              run a script and print its transcript"},
    {"edit", EditCommand, "edit [options] FILE...    edit files in the terminal"},
    {"indent", IndentCommand, "indent [options] [FILE...] re-indent program files"},
    {"procs", ProcsCommand, "procs [options] FILE...   list PROCEDURE and FUNCTION definitions"},
    {"lsp", LspCommand, "lsp [--dos|--win]          a language server on standard input and output"},
};

std::string Usage() {
  std::string text = "usage:\n";
  for (const Subcommand &s : kSubcommands) text += "  vork " + std::string(s.usage) + "\n";
  return text + "  vork --version            the version, the build and the deliverables found\n"
                "Each subcommand takes --help.\n";
}

// --help and --version on standard output, the write checked.
int Answer(const std::string &text) {
  CheckedOutput out(os::StandardOutput());
  out.Write(text);
  std::string reason;
  if (out.Finish(reason)) return 0;
  std::fprintf(stderr, "vork: cannot write to standard output: %s\n", reason.c_str());
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  vork_app::GuardStandardStreams();
  // A file-size limit then fails the write (EFBIG), which is reported like any
  // other write error, instead of ending vork with nothing said.
  os::IgnoreFileSizeLimit();
  if (argc < 2) {
    std::fputs(Usage().c_str(), stderr);
    return 2;
  }
  const std::string_view first = argv[1];
  if (first == os::kWorkerArgument) return WorkerMain(argc - 1, argv + 1);
  if (first == "--help" || first == "-h") return Answer(Usage());
  if (first == "--version") return Answer(VersionText());
  for (const Subcommand &s : kSubcommands) {
    if (first == s.name) return s.run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "vork: unknown subcommand '%s'\n", argv[1]);
  std::fputs(Usage().c_str(), stderr);
  return 2;
}
