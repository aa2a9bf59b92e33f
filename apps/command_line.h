// The command line of a subcommand, read from one table of its options with
// getopt_long, and its --help made from the same rows: `--name=value` or
// `--name value`, `-jN` or `-j N`, short options bundled (`-Rj4`), options and
// operands in any order, `--` before operands that start with a dash. Long
// names are taken in full only: an abbreviation that is unique today would
// change its meaning, or start to rewrite files, when a later option shares
// its prefix. Every subcommand also takes -h/--help and --version.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What --help says around the options.
struct CommandHelp {
  const char *name;      // "indent"
  const char *operands;  // after "[options]": "[FILE|DIR...]"
  const char *purpose;   // the lines under the usage line
  const char *closing;   // the lines after the options (the exit status); may be empty
};

// An option of one command. apply sets what it means and gives what is wrong
// with the value (empty when it is good); spelled is the option as the message
// names it ("-j" or "--jobs"). An option without a value gets an empty one.
template <class Options>
struct OptionRow {
  const char *name;   // the long name, without its dashes
  char letter;        // the short name, or 0
  const char *value;  // what the value is called in the help ("N"); nullptr: it takes none
  const char *help;   // a '\n' starts another line of it
  std::string (*apply)(Options &options, std::string_view value, std::string_view spelled);
};

// The message for a value out of its checks: "bad value 'x' for '--step'".
std::string BadValue(std::string_view value, std::string_view spelled);

// A row whose apply is bound to the options it sets.
struct BoundOption {
  const char *name;
  char letter;
  const char *value;
  const char *help;
  std::function<std::string(std::string_view value, std::string_view spelled)> apply;
};

template <class Options, class Target>
void BindOptions(std::span<const OptionRow<Options>> rows, Target &options, std::vector<BoundOption> &into) {
  for (const OptionRow<Options> &row : rows) {
    into.push_back({row.name, row.letter, row.value, row.help,
                    [&options, apply = row.apply](std::string_view value, std::string_view spelled) {
                      return apply(options, value, spelled);
                    }});
  }
}

enum class CommandLineRead {
  Go,       // the options are set, the operands in order
  Help,     // --help was given: nothing else was looked at after it
  Version,  // --version was given
  Wrong,    // a message went to standard error
};

// Reads the arguments after the subcommand's name (argv[-1]); a wrong one is
// named on standard error as "vork NAME: ...".
CommandLineRead ReadCommandLine(const CommandHelp &help, std::span<const BoundOption> rows, int argc, char **argv,
                                std::vector<std::string> &operands);

// The --help text: the usage line, the purpose, a line per option, the closing.
std::string HelpText(const CommandHelp &help, std::span<const BoundOption> rows);

// "usage: vork NAME [options] OPERANDS\n"
std::string UsageLine(const CommandHelp &help);

// Answers --help or --version on standard output, the write checked: 0, or
// 2 after a message when it could not be written.
int AnswerOnStandardOutput(const CommandHelp &help, std::span<const BoundOption> rows, CommandLineRead asked);
