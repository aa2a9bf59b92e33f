// The command line of `vork indent`.
#pragma once

#include <vector>

#include "batch_options.h"
#include "drive/indent_settings.h"
#include "drive/reindent_driver.h"

enum class IndentOutput { Text, List, Diff };

struct IndentOptions : BatchOptions {
  IndentOutput output = IndentOutput::Text;
  bool inPlace = false;
  bool check = false;  // status 1 when anything would change
  drive::IndentSettings settings;  // what the command line sets; it wins over the configuration
  bool useConfig = true;
  std::vector<drive::LineRange> lines;
};

extern const CommandHelp kIndentHelp;

// The command's options bound to options, for reading and for --help.
std::vector<BoundOption> IndentOptionRows(IndentOptions &options);

// Wrong after a message on standard error when the command line is wrong.
CommandLineRead ParseIndentOptions(int argc, char **argv, IndentOptions &options);
