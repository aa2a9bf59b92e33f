/*
 * Turns the command line of vork indent into an IndentOptions. A table holds one row per option,
 * and each row's function checks its value and stores it, answering an empty string on success or
 * the text of a complaint. ParseIndentOptions binds the table to the caller's options, has the
 * shared reader walk the arguments, then fills in standard input when no file was named and checks
 * the combination as a whole. The worker process parses the same kind of line through the same
 * function, so both sides come to their settings by one set of rules.
 */
#include "indent_options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kMaxStep = 255;  // IndentStep is 8-bit
// Character codes, as the fill setting holds them; indent_config.cc stores the same two for
// indent_style.
constexpr int kCharTab = 9;
constexpr int kCharSpace = 32;
// Nine digits are at most 999999999, which fits even a 32-bit long, so strtol below cannot
// overflow.
constexpr size_t kMaxNumberDigits = 9;

void Complain(const std::string &message) { std::fprintf(stderr, "vork indent: %s\n", message.c_str()); }

// Digits only: strtol by itself would also take leading blanks, a sign or trailing text. Both
// bounds are inclusive.
std::optional<long> ParseNumber(std::string_view text, long least, long most) {
  if (text.empty() || text.size() > kMaxNumberDigits || text.find_first_not_of("0123456789") != text.npos)
    return std::nullopt;
  const long value = std::strtol(std::string(text).c_str(), nullptr, 10);
  if (value < least || value > most) return std::nullopt;
  return value;
}

// A number as the library's setting takes it: decimal, or hex after 0x.
std::optional<int> ParseStep(std::string_view text) {
  constexpr size_t kMaxStepDigits = 4;  // "255", "0xFF"
  if (text.empty() || text.size() > kMaxStepDigits) return std::nullopt;
  char *end = nullptr;
  const std::string s(text);
  // Base 0 lets the prefix choose the base: "0x1F" gives 31, "31" gives the same.
  const long value = std::strtol(s.c_str(), &end, 0);
  // The end pointer must have reached the terminator, so "12a" is refused, and so is "0x", where
  // the parse stops at the x.
  if (*end != '\0' || value < 0 || value > kMaxStep) return std::nullopt;
  return static_cast<int>(value);
}

// Only blanks may fill: any other byte would change what is not indentation.
std::optional<int> ParseFill(std::string_view text) {
  if (text == "tab" || text == "9") return kCharTab;
  if (text == "space" || text == "32") return kCharSpace;
  return std::nullopt;
}

// "5:9" gives the range {5, 9}. A missing side fails as an empty number, and "1:2:3" fails because
// "2:3" is not all digits.
std::optional<drive::LineRange> ParseRange(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == text.npos) return std::nullopt;
  constexpr long kMost = 999999999;
  const std::optional<long> first = ParseNumber(text.substr(0, colon), 1, kMost);
  const std::optional<long> last = ParseNumber(text.substr(colon + 1), 1, kMost);
  if (!first || !last) return std::nullopt;
  return drive::LineRange{static_cast<size_t>(*first), static_cast<size_t>(*last)};
}

// A switch: the setting it turns on or off.
template <drive::IndentSettingField<bool> field, bool value>
std::string SetSwitch(IndentOptions &o, std::string_view, std::string_view) {
  // Written only when the switch is given; otherwise the field stays unset, apart from both true
  // and false, when MakeJobs overlays these settings on a file's configuration.
  o.settings.*field = value;
  return {};
}

// An option with a value: what the value sets, checked by parse.
template <class Parsed, std::optional<Parsed> (*parse)(std::string_view), void (*set)(IndentOptions &, Parsed)>
std::string SetValue(IndentOptions &o, std::string_view value, std::string_view spelled) {
  const std::optional<Parsed> parsed = parse(value);
  // A refused value returns before set runs, so the options keep what they had.
  if (!parsed) return BadValue(value, spelled);
  set(o, *parsed);
  return {};
}

// The options of vork indent beside the shared ones (batch_options.h), one row each.
constexpr OptionRow<IndentOptions> kIndentOptions[] = {
    {"step", 0, "N", "fill characters per level (IndentStep, 0-255; default 1)",
     SetValue<int, ParseStep, [](IndentOptions &o, int v) { o.settings.step = v; }>},
    {"char", 0, "C", "fill character: tab or space (or 9, 32; default tab)",
     SetValue<int, ParseFill, [](IndentOptions &o, int v) { o.settings.fill = v; }>},
    {"case-lines", 0, nullptr, "indent CASE lines inside DO CASE", SetSwitch<&drive::IndentSettings::caseLines, true>},
    {"proc-bodies", 0, nullptr, "indent PROCEDURE bodies", SetSwitch<&drive::IndentSettings::procBodies, true>},
    {"func-bodies", 0, nullptr, "indent FUNCTION bodies", SetSwitch<&drive::IndentSettings::funcBodies, true>},
    {"drop-blank", 0, nullptr, "drop blank lines", SetSwitch<&drive::IndentSettings::dropBlank, true>},
    {"indent-text", 0, nullptr, "re-indent TEXT ... ENDTEXT bodies too (by default kept as they are)",
     SetSwitch<&drive::IndentSettings::keepText, false>},
    {"in-place", 0, nullptr, "rewrite each FILE that changes (not with --check or --diff)",
     [](IndentOptions &o, std::string_view, std::string_view) {
       o.inPlace = true;
       return std::string();
     }},
    {"check", 0, nullptr, "change nothing; list the files that would change and exit 1",
     [](IndentOptions &o, std::string_view, std::string_view) {
       // Leaves the output kind alone, since a --diff may still follow; Consistent settles it.
       o.check = true;
       return std::string();
     }},
    {"diff", 0, nullptr,
     "change nothing; print a unified diff of what would change, for\n"
     "patch -p1 in the current folder (a file outside it: at the top of\n"
     "its git work tree); with --check, exit 1 when anything would change",
     [](IndentOptions &o, std::string_view, std::string_view) {
       o.output = IndentOutput::Diff;
       return std::string();
     }},
    {"lines", 0, "A:B", "change only lines A to B (from 1; repeatable; one file)",
     SetValue<drive::LineRange, ParseRange, [](IndentOptions &o, drive::LineRange v) { o.lines.push_back(v); }>},
    {"no-config", 0, nullptr, "read no .editorconfig file", [](IndentOptions &o, std::string_view, std::string_view) {
       o.useConfig = false;
       return std::string();
     }},
};

// What cannot go together, found once the whole line is read.
bool Consistent(IndentOptions &options) {
  // Done after all options are read, so their order does not matter: --check alone lists names,
  // while --check with --diff keeps the diff and adds only the exit status.
  if (options.check && options.output == IndentOutput::Text) options.output = IndentOutput::List;
  if (options.inPlace && (options.check || options.output == IndentOutput::Diff)) {
    Complain("'--in-place' cannot go with '--check' or '--diff'");
    return false;
  }
  return true;
}

}  // namespace

// The exit statuses told here are the kExit values in indent_command.cc; change them together.
const CommandHelp kIndentHelp = {
    "indent", "[FILE|DIR...]",
    "Re-indents FoxPro program files; with no FILE or '-', standard input to standard output.\n",
    "Exit status: 0 done, 1 some file would change (--check), 2 a wrong command line or\n"
    "configuration, a file that could not be read, re-indented or written (the others are\n"
    "still done), or standard output that could not be written.\n"};

// Serves both parsing and the answer IndentCommand prints when the reading does not end in Go, so
// a new row in the table reaches both.
std::vector<BoundOption> IndentOptionRows(IndentOptions &options) {
  return BatchRows(std::span<const OptionRow<IndentOptions>>(kIndentOptions), options);
}

CommandLineRead ParseIndentOptions(int argc, char **argv, IndentOptions &options) {
  const CommandLineRead read = ReadCommandLine(kIndentHelp, IndentOptionRows(options), argc, argv, options.files);
  if (read != CommandLineRead::Go) return read;
  // Must follow the reading: only then is it known that no file was named. The name is the same
  // "-" a user can give.
  if (options.files.empty()) options.files.emplace_back(kStdinName);
  return Consistent(options) ? read : CommandLineRead::Wrong;
}
