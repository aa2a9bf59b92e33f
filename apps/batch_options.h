// The command lines of the batch commands (vork indent, vork procs), read with
// getopt_long as other formatters and tag tools read theirs: `--name=value` or
// `--name value`, `-jN` or `-j N`, short options bundled (`-Rj4`), options and
// files in any order, `--` before files that start with a dash, `-` for
// standard input. Long names are taken in full only: an abbreviation that is
// unique today would change its meaning, or start to rewrite files, when a
// later option shares its prefix.
//
// What the commands share is here, once; each command adds a table of its own.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "file_set.h"
#include "drive/library_start.h"

struct BatchOptions {
  sim::Deliverable deliverable = sim::Deliverable::Dos;
  std::optional<unsigned> jobs;  // none: one a core
  FileSetRules fileSet;
  std::optional<std::string> stdinName;  // what "-" goes by
  std::vector<std::string> files;        // as given; "-" is standard input
  bool help = false;
};

inline constexpr std::string_view kStdinName = "-";

// An option of one command. apply sets what it means and gives what is wrong
// with the value (empty when it is good); spelled is the option as the message
// names it ("-j" or "--jobs"). An option without a value gets an empty one.
template <class Options>
struct BatchOption {
  const char *name;  // the long name, without its dashes
  char letter;       // the short name, or 0
  bool takesValue;
  std::string (*apply)(Options &options, std::string_view value, std::string_view spelled);
};

// The message for a value out of its checks: "bad value 'x' for '--step'".
std::string BadValue(std::string_view value, std::string_view spelled);

namespace batch_options_detail {

struct BoundOption {
  const char *name;
  char letter;
  bool takesValue;
  std::function<std::string(std::string_view value, std::string_view spelled)> apply;
};

bool Parse(std::string_view command, int argc, char **argv, std::span<const BoundOption> own, BatchOptions &common);

}  // namespace batch_options_detail

// Reads the arguments after the subcommand's name (argv[-1]) into options:
// the shared options and those of own. False after a message on standard error
// ("vork COMMAND: ...") when the command line is wrong; stops at -h/--help.
template <class Options, size_t N>
bool ParseBatchOptions(std::string_view command, int argc, char **argv, const BatchOption<Options> (&own)[N],
                       Options &options) {
  static_assert(std::is_base_of_v<BatchOptions, Options>);
  std::vector<batch_options_detail::BoundOption> rows;
  for (const BatchOption<Options> &row : own) {
    rows.push_back({row.name, row.letter, row.takesValue,
                    [&options, apply = row.apply](std::string_view value, std::string_view spelled) {
                      return apply(options, value, spelled);
                    }});
  }
  return batch_options_detail::Parse(command, argc, argv, rows, options);
}
