// vork procs: lists the PROCEDURE and FUNCTION definitions of program files as
// the library's own procedure list holds them (sim/procedure_scan), in one of
// the forms of procs_formats.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "checked_output.h"
#include "procs_formats.h"
#include "sim/host.h"
#include "sim/procedure_scan.h"
#include "sim/script_library_path.h"
#include "sim/user_file.h"
#include "subcommands.h"

namespace {

enum : int { kExitOk = 0, kExitFileTrouble = 1, kExitUsage = 2 };

constexpr const char *kUsage =
    "usage: vork procs [--dos|--win] [--format text|ctags|etags|json] [-o FILE] FILE...\n"
    "Lists the PROCEDURE and FUNCTION definitions of FoxPro program files in the order the\n"
    "library's procedure list shows them.\n"
    "  --dos, --win        the deliverable to drive (default --dos)\n"
    "  --format FORM       text: FILE:LINE: name, lines from 1 (the default)\n"
    "                      ctags: a tags file; etags: an Emacs TAGS file;\n"
    "                      json: one object a line (file, line, name, kind)\n"
    "  -o FILE, --output FILE\n"
    "                      write to FILE (replaced whole, or left as it was)\n";

struct Options {
  bool win = false;
  const ProcsFormat *format = &kProcsFormats[0];
  std::string output;  // empty: standard output
  std::vector<std::string> files;
};

void Complain(const std::string &message) { std::fprintf(stderr, "vork procs: %s\n", message.c_str()); }

// Gives false with a message for an unknown option, a missing value or no file.
bool ParseOptions(int argc, char **argv, Options &options, bool &help) {
  bool optionsDone = false;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string_view &out) {
      if (i + 1 >= argc) {
        Complain("'" + std::string(arg) + "' needs a value");
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view given;
    if (optionsDone || arg == "-" || arg.empty() || arg[0] != '-') {
      options.files.emplace_back(arg);
    } else if (arg == "--") {
      optionsDone = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    } else if (arg == "--dos" || arg == "--win") {
      options.win = arg == "--win";
    } else if (arg == "--format") {
      if (!value(given)) return false;
      options.format = FindProcsFormat(given);
      if (options.format == nullptr) {
        Complain("unknown format '" + std::string(given) + "' (text, ctags, etags or json)");
        return false;
      }
    } else if (arg == "-o" || arg == "--output") {
      if (!value(given)) return false;
      options.output = given;
    } else {
      Complain("unknown option '" + std::string(arg) + "'");
      return false;
    }
  }
  if (options.files.empty()) Complain("no file named");
  return !options.files.empty();
}

bool StartLibrary(sim::Host &host, bool win, std::string &error) {
  const std::string path =
      sim::LibraryDirectory() + "/" + std::string(win ? sim::kWinModuleFile : sim::kDosModuleFile);
  std::string why;
  if (!host.LoadLibrary(path, &why)) {
    error = "cannot load the library '" + path + "': " + why;
    return false;
  }
  const sim::CallResult on = host.Call("VORKON");
  if (!on.called) {
    error = "VORKON: " + on.error;
    return false;
  }
  return true;
}

// Where the listing goes: standard output as it comes, or the whole into a
// file at the end. A form that finishes the whole (the sorted tags file) is
// held until then either way.
class ProcsOutput {
 public:
  explicit ProcsOutput(const Options &options) : options_(options), out_(STDOUT_FILENO) {}

  void Add(std::string bytes) {
    if (!options_.output.empty() || options_.format->finish != nullptr) {
      held_ += bytes;
    } else {
      out_.Write(bytes);
      out_.Flush();  // in step with the messages on standard error
    }
  }

  // False with a message when the output could not be written whole.
  bool Finish() {
    std::string whole = std::move(held_);
    if (options_.format->finish != nullptr) whole = options_.format->finish(std::move(whole));
    std::string reason;
    if (!options_.output.empty()) {
      const sim::WriteResult written = sim::ReplaceUserFile(options_.output, whole);
      if (written.ok()) return true;
      Complain(sim::SaveError(options_.output, written.reason));
      return false;
    }
    out_.Write(whole);
    if (out_.Finish(reason)) return true;
    Complain("cannot write the output: " + reason);
    return false;
  }

 private:
  const Options &options_;
  CheckedOutput out_;
  std::string held_;
};

}  // namespace

int ProcsCommand(int argc, char **argv) {
  Options options;
  bool help = false;
  if (!ParseOptions(argc, argv, options, help)) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kExitOk : kExitUsage;
  }
  sim::Host host;
  std::string error;
  if (!StartLibrary(host, options.win, error)) {
    Complain(error);
    return kExitUsage;
  }
  ProcsOutput output(options);
  int status = kExitOk;
  for (const std::string &file : options.files) {
    const sim::ReadResult read = sim::ReadUserFile(file);
    if (!read.ok()) {
      Complain("cannot read '" + file + "': " + read.reason);
      status = kExitFileTrouble;
      continue;
    }
    const std::vector<sim::ProcedureDefinition> definitions = sim::ScanProcedures(host, file, read.bytes);
    output.Add(options.format->file(ScannedFile{file, read.bytes, definitions}));
  }
  return output.Finish() ? status : kExitUsage;
}
