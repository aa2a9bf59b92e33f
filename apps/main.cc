// vork: the host stand-in's command line. argv[1] names the subcommand; the
// subcommand receives the arguments after it.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "standard_streams.h"
#include "subcommands.h"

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

void PrintUsage(FILE *out) {
  std::fprintf(out, "usage:\n");
  for (const Subcommand &s : kSubcommands) std::fprintf(out, "  vork %s\n", s.usage);
}

}  // namespace

int main(int argc, char **argv) {
  vork_app::GuardStandardStreams();
  // A file-size limit then fails the write (EFBIG), which is reported like any
  // other write error, instead of ending vork with nothing said.
  signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    PrintUsage(stdout);
    return 0;
  }
  for (const Subcommand &s : kSubcommands) {
    if (!std::strcmp(argv[1], s.name)) return s.run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "vork: unknown subcommand '%s'\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
