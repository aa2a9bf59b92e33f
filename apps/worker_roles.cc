#include "worker_roles.h"

namespace {

enum : int { kExitWrongWorker = 2 };

struct Role {
  std::string_view name;
  int (*serve)(os::WorkerPipes pipes, int argc, char **argv);
};

// One row per role.
constexpr Role kRoles[] = {
    {kIndentRole, IndentWorker},
    {kIndentConfigRole, IndentConfigWorker},
    {kProcsRole, ProcsWorker},
};

// kWorkerArgument, the handles of the commands, the results and the shared
// memory, the role.
constexpr int kLeadingArguments = 5;

}  // namespace

int WorkerMain(int argc, char **argv) {
  os::WorkerPipes pipes;
  if (argc < kLeadingArguments || !os::WorkerPipesFrom(argv[1], argv[2], argv[3], pipes)) return kExitWrongWorker;
  for (const Role &role : kRoles) {
    if (role.name == argv[4]) return role.serve(pipes, argc - kLeadingArguments, argv + kLeadingArguments);
  }
  return kExitWrongWorker;
}

std::vector<std::string> WorkerArguments(std::string_view role, int argc, char **argv) {
  std::vector<std::string> arguments{std::string(role)};
  arguments.insert(arguments.end(), argv, argv + argc);
  return arguments;
}
