// vork edit [--startup SCRIPT] [--dos|--win] [--codepage N] FILE...: the terminal editor.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

#include "script_reader.h"
#include "subcommands.h"
#include "tui/code_page.h"
#include "tui/editor_app.h"
#include "tui/terminal.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kNoTerminal = 1;

const CommandHelp kEditHelp = {
    "edit", "FILE...",
    "Edits files in the terminal, the library loaded into the stand-in as FoxPro loads it.\n",
    "Exit status: 0 after the user quits, 1 no terminal (or one too small), 2 a wrong command\n"
    "line or a start-up script that could not be read.\n"};

// Accepts a number only if it is read to its last character and CodePage::Find knows it, so "437x"
// is refused and codePage keeps its earlier value.
std::string SetCodePage(tui::EditOptions &o, std::string_view number, std::string_view) {
  int page = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), page);
  if (error != std::errc() || end != number.data() + number.size() || !tui::CodePage::Find(page))
    return "code page '" + std::string(number) + "' is none of 437, 850, 1252";
  o.codePage = page;
  return {};
}

// The options, one row each.
constexpr OptionRow<tui::EditOptions> kEditOptions[] = {
    {"startup", 0, "SCRIPT", "run SCRIPT (as vork run reads one) at start, in place of\nloading the library and switching it on",
     [](tui::EditOptions &o, std::string_view v, std::string_view spelled) {
       // EditCommand takes an empty startupScript to mean that none was given, so an empty name
       // must not get through.
       if (v.empty()) return BadValue(v, spelled);
       o.startupScript = v;
       return std::string();
     }},
    {"dos", 0, nullptr, "load the DOS deliverable (the default)",
     [](tui::EditOptions &o, std::string_view, std::string_view) {
       o.build = "DOS";
       return std::string();
     }},
    {"win", 0, nullptr, "load the Windows deliverable",
     [](tui::EditOptions &o, std::string_view, std::string_view) {
       o.build = "WIN";
       return std::string();
     }},
    {"codepage", 0, "N", "the code page of the files: 437, 850 or 1252", SetCodePage},
    {"no-color", 0, nullptr, "show the text without colours (as when NO_COLOR is set)",
     [](tui::EditOptions &o, std::string_view, std::string_view) {
       o.colour = false;
       return std::string();
     }},
};

// NO_COLOR set to anything but nothing turns colours off, as in other programs.
bool NoColorAsked() {
  // Set but empty counts as not set.
  const char *value = std::getenv("NO_COLOR");
  return value && *value;
}

}  // namespace

// Goes from cheap checks to the terminal: command line, start-up script, terminal, its size, then
// the editor. Each failure returns before the next step begins.
int EditCommand(int argc, char **argv) {
  tui::EditOptions options;
  std::vector<BoundOption> rows;
  // The bound rows keep a reference to options, so options must outlive them and stay in place
  // while the command line is read.
  BindOptions(std::span<const OptionRow<tui::EditOptions>>(kEditOptions), options, rows);
  const CommandLineRead read = ReadCommandLine(kEditHelp, rows, argc, argv, options.files);
  // Reading stops at --help or --version, so a bad option after it goes unnoticed, while one
  // before it gives Wrong.
  if (read == CommandLineRead::Help || read == CommandLineRead::Version)
    return AnswerOnStandardOutput(kEditHelp, rows, read);
  if (read == CommandLineRead::Wrong) {
    // ReadCommandLine has already said what is wrong; this only adds the usage line.
    std::fputs(UsageLine(kEditHelp).c_str(), stderr);
    return kUsageError;
  }
  // Can only turn colour off, so it does not matter that it comes after the options.
  if (NoColorAsked()) options.colour = false;
  // Before the terminal is taken, so the reason stays on the screen.
  if (!options.startupScript.empty()) {
    // Stands as the reason for "-", which is never read: text then stays empty and the error below
    // prints this. For other names ReadScriptFile is given the string to fill in.
    std::string reason = "standard input is the terminal the editor reads";
    std::optional<std::string> text;
    if (options.startupScript != "-") text = vork_app::ReadScriptFile(options.startupScript, &reason);
    if (!text) {
      std::fprintf(stderr, "vork edit: cannot read the start-up script '%s': %s\n", options.startupScript.c_str(),
                   reason.c_str());
      return kUsageError;
    }
    options.startupText = std::move(*text);
  }
  std::string error;
  std::unique_ptr<tui::Terminal> terminal = tui::Terminal::Open(&error);
  if (!terminal) {
    std::fprintf(stderr, "vork edit: %s\n", error.c_str());
    return kNoTerminal;
  }
  if (terminal->columns() < tui::kMinColumns || terminal->rows() < tui::kMinRows) {
    // Copied now because the message needs them after the terminal is gone; this rows hides the
    // option table of the same name.
    const int columns = terminal->columns(), rows = terminal->rows();
    terminal.reset();
    std::fprintf(stderr, "vork edit: the terminal is %dx%d; it needs at least %dx%d\n", columns, rows,
                 tui::kMinColumns, tui::kMinRows);
    return kNoTerminal;
  }
  int status = 0;
  {
    // The inner block destroys app before the terminal it was given is reset. options is moved
    // from here and must not be read afterwards.
    tui::EditorApp app(*terminal, std::move(options));
    status = app.Run();
  }
  terminal.reset();
  return status;
}
