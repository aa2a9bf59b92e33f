#include <cstdio>

#include "subcommands.h"

int RunCommand(int, char **) {
  std::fprintf(stderr, "vork: 'run' is not built yet\n");
  return 2;
}
