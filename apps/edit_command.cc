// vork edit [--startup SCRIPT] [--dos|--win] [--codepage N] FILE...: the terminal editor.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "script_reader.h"
#include "subcommands.h"
#include "tui/code_page.h"
#include "tui/editor_app.h"
#include "tui/terminal.h"

namespace {

// Also returned when the start-up script cannot be read, not just for a bad command line.
constexpr int kUsageError = 2;
constexpr int kNoTerminal = 1;

// Gives the status back so that a caller can end with `return Usage()`; --help drops it and
// returns 0.
int Usage() {
  std::fprintf(stderr, "usage: vork edit [--startup SCRIPT] [--dos|--win] [--codepage 437|850|1252] FILE...\n");
  return kUsageError;
}

}  // namespace

int EditCommand(int argc, char **argv) {
  tui::EditOptions options;
  for (int i = 0; i < argc; ++i) {
    const char *a = argv[i];
    if (!std::strcmp(a, "--startup")) {
      // A value is an argument of its own here: `--startup=x` matches no name and ends as an
      // unknown option.
      if (i + 1 >= argc) return Usage();
      options.startupScript = argv[++i];
    } else if (!std::strcmp(a, "--dos")) {
      options.build = "DOS";
    } else if (!std::strcmp(a, "--win")) {
      options.build = "WIN";
    } else if (!std::strcmp(a, "--codepage")) {
      if (i + 1 >= argc) return Usage();
      const char *number = argv[++i];
      char *end = nullptr;
      const long page = std::strtol(number, &end, 10);
      constexpr long kLongestNumber = 99999;
      // An empty argument needs its own test, since strtol also stops at its end; "437x" leaves
      // end at the 'x'. The range is checked before the cast, so a number too big for int is
      // refused, not cut down to some other page.
      if (*number == '\0' || *end != '\0' || page < 0 || page > kLongestNumber ||
          !tui::CodePage::Find(static_cast<int>(page))) {
        std::fprintf(stderr, "vork edit: code page '%s' is none of 437, 850, 1252\n", number);
        return kUsageError;
      }
      options.codePage = static_cast<int>(page);
    } else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      Usage();
      // A lone "-" passes this test and is kept as a file name, while "--" is refused as unknown.
      return 0;
    } else if (a[0] == '-' && a[1] != '\0') {
      std::fprintf(stderr, "vork edit: unknown option '%s'\n", a);
      return Usage();
    } else {
      options.files.emplace_back(a);
    }
  }
  // Before the terminal is taken, so the reason stays on the screen.
  if (!options.startupScript.empty()) {
    // This reason is the one printed for "-", for which no read is tried and text stays empty.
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
    // Copied first, as reset() destroys the object they are read from.
    const int columns = terminal->columns(), rows = terminal->rows();
    terminal.reset();
    std::fprintf(stderr, "vork edit: the terminal is %dx%d; it needs at least %dx%d\n", columns, rows,
                 tui::kMinColumns, tui::kMinRows);
    return kNoTerminal;
  }
  int status = 0;
  {
    // The block ends app, which was given *terminal, before the terminal is reset. options is
    // moved from here and must not be read afterwards.
    tui::EditorApp app(*terminal, std::move(options));
    status = app.Run();
  }
  terminal.reset();
  return status;
}
