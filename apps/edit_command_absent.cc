// vork edit where there is no POSIX terminal to draw on (Windows).
#include <cstdio>

#include "subcommands.h"

int EditCommand(int, char **) {
  std::fputs("vork: 'vork edit' needs a POSIX terminal and is not in this build; on Windows, run it in WSL\n",
             stderr);
  return 2;
}
