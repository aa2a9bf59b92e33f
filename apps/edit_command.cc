#include <cstdio>

#include "subcommands.h"

int EditCommand(int, char **) {
  std::fprintf(stderr, "vork: 'edit' is not built yet\n");
  return 2;
}
