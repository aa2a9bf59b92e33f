// The command line of `vork indent`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/indent_settings.h"
#include "sim/reindent_driver.h"

enum class IndentOutput { Text, List, Diff };

struct IndentOptions {
  IndentOutput output = IndentOutput::Text;
  bool inPlace = false;
  bool check = false;  // status 1 when anything would change
  sim::Deliverable deliverable = sim::Deliverable::Dos;
  sim::IndentSettings settings;  // what the command line sets; it wins over the configuration
  bool useConfig = true;
  std::vector<sim::LineRange> lines;
  std::optional<std::string> stdinName;
  std::optional<unsigned> jobs;  // none: one a core
  bool recursive = false;
  std::vector<std::string> includes;
  std::vector<std::string> excludes;
  std::vector<std::string> files;
  bool help = false;
};

extern const char *const kIndentUsage;

// False after a message on standard error when the command line is wrong.
bool ParseIndentOptions(int argc, char **argv, IndentOptions &options);
