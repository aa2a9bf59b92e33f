#include <cstdio>

#include "subcommands.h"

int ProcsCommand(int, char **) {
  std::fprintf(stderr, "vork: 'procs' is not built yet\n");
  return 2;
}
