// vork procs: lists the PROCEDURE and FUNCTION definitions of program files as
// the library's own procedure list holds them (drive/procedure_scan), in one of
// the forms of procs_formats.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "batch_options.h"
#include "os/handle.h"
#include "checked_output.h"
#include "file_set.h"
#include "ordered_runner.h"
#include "procs_formats.h"
#include "sim/text_size_limit.h"
#include "sim/host.h"
#include "drive/procedure_scan.h"
#include "drive/library_start.h"
#include "sim/user_file.h"
#include "standard_input.h"
#include "subcommands.h"
#include "tag_file_names.h"
#include "task_description.h"
#include "worker_roles.h"

namespace {

enum : int { kExitOk = 0, kExitFileTrouble = 1, kExitUsage = 2 };

// The window standard input is scanned in when it has no name.
constexpr const char *kStdinWindowName = "STDIN.PRG";

struct Options : BatchOptions {
  const ProcsFormat *format = &kProcsFormats[0];
  std::string output;  // empty: standard output
};

void Complain(const std::string &message) { std::fprintf(stderr, "vork procs: %s\n", message.c_str()); }

// The options of vork procs beside the shared ones (batch_options.h), one row each.
constexpr OptionRow<Options> kProcsOptions[] = {
    {"format", 0, "FORM",
     "text: FILE:LINE: name, lines from 1 (the default)\n"
     "ctags: a tags file; etags: an Emacs TAGS file;\n"
     "json: one object a line (file, line, name, kind)",
     [](Options &o, std::string_view v, std::string_view) {
       o.format = FindProcsFormat(v);
       if (o.format != nullptr) return std::string();
       return "unknown format '" + std::string(v) + "' (text, ctags, etags or json)";
     }},
    {"output", 'o', "FILE", "write to FILE (replaced whole, or left as it was)",
     [](Options &o, std::string_view v, std::string_view spelled) {
       if (v.empty()) return BadValue(v, spelled);
       o.output = v;
       return std::string();
     }},
};

const CommandHelp kProcsHelp = {
    "procs", "FILE|DIR|-...",
    "Lists the PROCEDURE and FUNCTION definitions of FoxPro program files in the order the\n"
    "library's procedure list shows them; '-' is standard input (a tags file of it needs\n"
    "--stdin-filename).\n",
    "Exit status: 0 done, 1 some file could not be read (the others are still listed),\n"
    "2 a wrong command line, a library that could not be loaded, or output not written whole.\n"};

std::vector<BoundOption> ProcsOptionRows(Options &options) {
  return BatchRows(std::span<const OptionRow<Options>>(kProcsOptions), options);
}

bool Reads(const std::vector<std::string> &files, std::string_view file) {
  return std::find(files.begin(), files.end(), file) != files.end();
}

// Wrong after a message for a command line that is wrong or names no file.
CommandLineRead ParseOptions(int argc, char **argv, Options &options) {
  const CommandLineRead read = ReadCommandLine(kProcsHelp, ProcsOptionRows(options), argc, argv, options.files);
  if (read != CommandLineRead::Go) return read;
  if (options.files.empty()) {
    Complain("no file named");
    return CommandLineRead::Wrong;
  }
  // A tag naming "-" leads nowhere: the reader would look for a file of that name.
  if (options.format->namesFromItsFolder && !options.stdinName && Reads(options.files, kStdinName)) {
    Complain("a tags file of standard input needs '--stdin-filename NAME'");
    return CommandLineRead::Wrong;
  }
  return read;
}

// Where the listing goes: standard output as it comes, or the whole into a
// file at the end. A form that finishes the whole (the sorted tags file) is
// held until then either way.
class ProcsOutput {
 public:
  explicit ProcsOutput(const Options &options) : options_(options), out_(os::StandardOutput()) {}

  // Standard output failed: the rest need not be scanned.
  bool failed() const { return out_.failed(); }

  // One file's output and its messages, in command-line order.
  void Add(std::string_view bytes, std::string_view messages) {
    if (!options_.output.empty() || options_.format->finish != nullptr) {
      held_ += bytes;
    } else {
      out_.Write(bytes);
      out_.Flush();  // in step with the messages on standard error
    }
    os::WriteAll(os::StandardError(), messages);
  }

  // False with a message when the output could not be written whole.
  bool Finish() {
    std::string whole = std::move(held_);
    if (options_.format->finish != nullptr) whole = options_.format->finish(std::move(whole));
    std::string reason;
    if (!options_.output.empty()) {
      const sim::WriteResult written = sim::ReplaceUserFile(options_.output, whole);
      if (written.ok()) return true;
      Complain("cannot write the output: " + written.reason);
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

// The output file is one of the inputs: the list would replace a program.
bool ListsTheOutput(const std::string &output, const std::vector<FileSetEntry> &files) {
  if (output.empty()) return false;
  const sim::FileStamp out = sim::StampOf(output);
  return std::any_of(files.begin(), files.end(), [&out](const FileSetEntry &file) {
    return file.path != kStdinName && out.SameFile(sim::StampOf(file.path));
  });
}

// Lists one file a task, in the library loaded in this process.
class ProcsScan {
 public:
  explicit ProcsScan(const Options &options)
      : options_(options),
        names_(options.format->namesFromItsFolder ? options.output : std::string()),
        stdinShown_(options.stdinName.value_or(std::string(kStdinName))) {}

  // Loads the library; false with the reason.
  bool Start(std::string &error) {
    host_ = std::make_unique<sim::Host>();
    return drive::StartLibrary(*host_, options_.deliverable, error);
  }

  // Standard input under the name given for it.
  const std::string &Shown(const std::string &path) const { return path == kStdinName ? stdinShown_ : path; }

  // A task: the file's path and why the file set could not take it.
  static std::string Described(const FileSetEntry &file) { return DescriptionWriter().Text(file.path).Text(file.error).Take(); }

  TaskResult Run(std::string_view description) {
    DescriptionReader reader(description);
    const std::string path = reader.Text();
    const std::string error = reader.Text();
    TaskResult r;
    const bool fromStdin = path == kStdinName;
    const std::string &file = Shown(path);
    sim::ReadResult read;
    if (!error.empty()) {
      read.fault = sim::Fault::System;
      read.reason = error;
    } else if (fromStdin) {
      if (!vork_app::ReadStandardInput(read.bytes, read.reason)) read.fault = sim::Fault::System;
    } else {
      read = sim::ReadUserFile(file, sim::kMaxWindowFileBytes);
    }
    if (!read.ok()) {
      r.err = "vork procs: cannot read '" + file + "': " + read.reason + "\n";
      r.failed = true;
      r.status = kExitFileTrouble;
      return r;
    }
    r.bytes = read.bytes.size();
    try {
      const std::string window = fromStdin && !options_.stdinName ? kStdinWindowName : file;
      const std::vector<drive::ProcedureDefinition> definitions = drive::ScanAllProcedures(*host_, window, read.bytes);
      const std::string named = names_.For(file);
      r.out = options_.format->file(ScannedFile{named, read.bytes, definitions});
    } catch (const std::bad_alloc &) {
      r.out.clear();
      r.err = "vork procs: cannot list '" + file + "': out of memory\n";
      r.failed = true;
      r.status = kExitFileTrouble;
      // The library was stopped in the middle of a command: start afresh
      // (one Host at a time, so the old one goes first).
      host_.reset();
      std::string why;
      if (!Start(why)) r.err += "vork procs: " + why + "\n";
    }
    return r;
  }

 private:
  const Options &options_;
  const TagFileNames names_;
  const std::string stdinShown_;
  std::unique_ptr<sim::Host> host_;
};

}  // namespace

int ProcsCommand(int argc, char **argv) {
  Options options;
  const CommandLineRead read = ParseOptions(argc, argv, options);
  if (read == CommandLineRead::Wrong) {
    std::fputs(UsageLine(kProcsHelp).c_str(), stderr);
    return kExitUsage;
  }
  if (read != CommandLineRead::Go) return AnswerOnStandardOutput(kProcsHelp, ProcsOptionRows(options), read);
  ProcsScan scan(options);
  std::string error;
  if (!scan.Start(error)) {
    Complain(error);
    return kExitUsage;
  }
  const std::vector<FileSetEntry> files = ExpandFileSet(options.files, options.fileSet);
  if (ListsTheOutput(options.output, files)) {
    Complain("-o '" + options.output + "' is one of the files listed");
    return kExitUsage;
  }
  ProcsOutput output(options);
  int status = kExitOk;
  OrderedTasks tasks;
  tasks.count = files.size();
  tasks.describe = [&](size_t i) { return ProcsScan::Described(files[i]); };
  tasks.run = [&](size_t, std::string_view description) { return scan.Run(description); };
  tasks.workerArguments = WorkerArguments(kProcsRole, argc, argv);
  tasks.take = [&](size_t, TaskResult &r) {
    output.Add(r.Output(), r.err);
    if (r.failed) status = kExitFileTrouble;
    return !output.failed();
  };
  tasks.lost = [&](size_t i, const os::WorkerEnd &end) {
    TaskResult r;
    r.err = "vork procs: cannot list '" + scan.Shown(files[i].path) + "': " + WorkerEnd(end) + "\n";
    r.failed = true;
    return r;
  };
  tasks.weight = [&](size_t i) { return files[i].size; };
  RunInOrder(tasks, options.jobs.value_or(os::CoreCount()));
  return output.Finish() ? status : kExitUsage;
}

int ProcsWorker(os::WorkerPipes pipes, int argc, char **argv) {
  Options options;
  if (ParseOptions(argc, argv, options) != CommandLineRead::Go) return kExitUsage;
  ProcsScan scan(options);
  std::string error;
  if (!scan.Start(error)) return kExitUsage;
  return ServeTasks([&](size_t, std::string_view description) { return scan.Run(description); }, pipes);
}
