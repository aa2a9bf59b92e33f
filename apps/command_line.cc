#include "command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>

#include "checked_output.h"
#include "os/handle.h"
#include "version_text.h"

namespace {

// getopt_long's code for an option without a letter: this plus its row.
constexpr int kFirstLongOnly = 256;
// Where the help of an option starts, after its names.
constexpr size_t kHelpColumn = 24;

// The option an argument names, up to a '=' and its value.
std::string_view NameIn(std::string_view argument) { return argument.substr(0, argument.find('=')); }

// The command's own rows, then -h/--help and --version, which set asked.
std::vector<BoundOption> AllRows(std::span<const BoundOption> own, CommandLineRead *asked) {
  std::vector<BoundOption> rows(own.begin(), own.end());
  const auto answer = [asked](CommandLineRead what) {
    return [asked, what](std::string_view, std::string_view) {
      if (asked != nullptr) *asked = what;
      return std::string();
    };
  };
  rows.push_back({"help", 'h', nullptr, "show this text", answer(CommandLineRead::Help)});
  rows.push_back({"version", 0, nullptr, "show the version, the build and the deliverables found",
                  answer(CommandLineRead::Version)});
  return rows;
}

}  // namespace

std::string BadValue(std::string_view value, std::string_view spelled) {
  return "bad value '" + std::string(value) + "' for '" + std::string(spelled) + "'";
}

std::string UsageLine(const CommandHelp &help) {
  const std::string operands = *help.operands != '\0' ? std::string(" ") + help.operands : "";
  return "usage: vork " + std::string(help.name) + " [options]" + operands + "\n";
}

CommandLineRead ReadCommandLine(const CommandHelp &help, std::span<const BoundOption> own, int argc, char **argv,
                                std::vector<std::string> &operands) {
  CommandLineRead asked = CommandLineRead::Go;
  const std::vector<BoundOption> rows = AllRows(own, &asked);
  // '-': operands come back in their place (code 1), so nothing is reordered;
  // ':': a missing value is told apart from an unknown option.
  std::string letters = "-:";
  std::vector<option> longs;
  for (size_t i = 0; i < rows.size(); ++i) {
    const BoundOption &row = rows[i];
    const int code = row.letter != 0 ? row.letter : kFirstLongOnly + static_cast<int>(i);
    longs.push_back({row.name, row.value != nullptr ? required_argument : no_argument, nullptr, code});
    if (row.letter != 0) letters += std::string(1, row.letter) + (row.value != nullptr ? ":" : "");
  }
  longs.push_back({});
  const auto complain = [&help](const std::string &message) {
    std::fprintf(stderr, "vork %s: %s\n", help.name, message.c_str());
    return CommandLineRead::Wrong;
  };
  const auto byCode = [&rows](int code) -> const BoundOption * {
    if (code >= kFirstLongOnly) return &rows[static_cast<size_t>(code - kFirstLongOnly)];
    const auto found =
        std::find_if(rows.begin(), rows.end(), [code](const BoundOption &r) { return r.letter == code; });
    return found == rows.end() ? nullptr : &*found;
  };
  const auto known = [&rows](std::string_view typed) {
    return std::any_of(rows.begin(), rows.end(),
                       [typed](const BoundOption &r) { return typed == "--" + std::string(r.name); });
  };
  // getopt takes argv[0] for the program's name: here it is the subcommand's.
  const int count = argc + 1;
  char **const args = argv - 1;
  opterr = 0;
  optind = 0;  // glibc starts afresh, whatever an earlier parse left
  for (;;) {
    // getopt_long would take a shortened long name: it is refused before it is
    // read. An option's value never stands here, getopt has taken it already.
    if (const int next = std::max(optind, 1); next < count) {
      const std::string_view typed = args[next];
      if (typed.starts_with("--") && typed != "--" && !known(NameIn(typed)))
        return complain("unknown option '" + std::string(NameIn(typed)) + "'");
    }
    int longIndex = -1;
    const int code = getopt_long(count, args, letters.c_str(), longs.data(), &longIndex);
    if (code == -1) break;
    if (code == 1) {
      operands.emplace_back(optarg);
      continue;
    }
    if (code == ':') {
      // Missing values are only found at the end of the line: the option is the last argument.
      const std::string_view typed = args[optind - 1];
      const std::string spelled =
          typed.starts_with("--") ? std::string(NameIn(typed)) : "-" + std::string(1, static_cast<char>(optopt));
      return complain("'" + spelled + "' needs a value");
    }
    if (code == '?') {
      if (optopt == 0 || byCode(optopt) == nullptr)
        return complain("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
      return complain("'" + std::string(NameIn(args[optind - 1])) + "' takes no value");
    }
    const BoundOption &row = *byCode(code);
    const std::string spelled = longIndex >= 0 ? "--" + std::string(row.name) : "-" + std::string(1, row.letter);
    const std::string wrong = row.apply(optarg != nullptr ? optarg : "", spelled);
    if (!wrong.empty()) return complain(wrong);
    if (asked != CommandLineRead::Go) return asked;
  }
  for (; optind < count; ++optind) operands.emplace_back(args[optind]);
  return CommandLineRead::Go;
}

std::string HelpText(const CommandHelp &help, std::span<const BoundOption> own) {
  std::string text = UsageLine(help) + help.purpose + "Options:\n";
  for (const BoundOption &row : AllRows(own, nullptr)) {
    const std::string value = row.value != nullptr ? std::string(" ") + row.value : "";
    std::string names = "  ";
    if (row.letter != 0) names += "-" + std::string(1, row.letter) + value + ", ";
    names += "--" + std::string(row.name) + value;
    text += names;
    // Names too long for their column have their help on the lines below.
    size_t column = names.size();
    if (column + 2 > kHelpColumn) {
      text += "\n";
      column = 0;
    }
    for (std::string_view rest = row.help; !rest.empty();) {
      const size_t end = std::min(rest.find('\n'), rest.size());
      text += std::string(kHelpColumn - column, ' ') + std::string(rest.substr(0, end)) + "\n";
      column = 0;
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
  return text + help.closing;
}

int AnswerOnStandardOutput(const CommandHelp &help, std::span<const BoundOption> rows, CommandLineRead asked) {
  CheckedOutput out(os::StandardOutput());
  out.Write(asked == CommandLineRead::Version ? VersionText() : HelpText(help, rows));
  std::string reason;
  if (out.Finish(reason)) return 0;
  std::fprintf(stderr, "vork %s: cannot write to standard output: %s\n", help.name, reason.c_str());
  return 2;
}
