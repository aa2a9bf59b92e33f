// The subcommands of `vork`; each lives in a file of its own.
#pragma once

int RunCommand(int argc, char **argv);     // vork run SCRIPT|-
int EditCommand(int argc, char **argv);    // vork edit [options] FILE...
int IndentCommand(int argc, char **argv);  // vork indent [options] [FILE...]
int ProcsCommand(int argc, char **argv);   // vork procs [options] FILE...
int LspCommand(int argc, char **argv);     // vork lsp [--dos|--win]
