#include <cstdio>

#include "subcommands.h"

int IndentCommand(int, char **) {
  std::fprintf(stderr, "vork: 'indent' is not built yet\n");
  return 2;
}
