// vork indent: re-indents program files through the library itself, driven
// by the stand-in's ReindentDriver, one file a task, in order.

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "checked_output.h"
#include "diff_name.h"
#include "os/handle.h"
#include "file_set.h"
#include "indent_config.h"
#include "indent_options.h"
#include "ordered_runner.h"
#include "progress_line.h"
#include "run_summary.h"
#include "drive/file_over_buffer.h"
#include "drive/reindent_driver.h"
#include "sim/text_size_limit.h"
#include "sim/user_file.h"
#include "standard_input.h"
#include "subcommands.h"
#include "task_description.h"
#include "unified_diff.h"
#include "worker_roles.h"

namespace {

constexpr const char *kStdinWindowName = "STDIN.PRG";

enum : int { kExitOk = 0, kExitChanged = 1, kExitTrouble = 2 };

void Complain(const std::string &message) { std::fprintf(stderr, "vork indent: %s\n", message.c_str()); }
std::string Message(const std::string &message) { return "vork indent: " + message + "\n"; }
std::string Quoted(const std::string &name) { return "'" + name + "'"; }

// One file to re-indent, as the command line and the configuration make it.
struct IndentJob {
  std::string path;   // "-": standard input
  std::string shown;  // in messages and the list
  std::string diffName;
  std::string windowName;
  std::string error;  // the file set's reason it cannot be taken
  uint64_t size = 0;  // as the file set saw it
  sim::FileStamp before;  // with --in-place: the file as it was before the run
  drive::ReindentOptions options;
};

// The switches of the options a job runs with, in the order its description
// holds them.
constexpr bool drive::ReindentOptions::*kJobSwitches[] = {
    &drive::ReindentOptions::caseLines, &drive::ReindentOptions::procBodies, &drive::ReindentOptions::funcBodies,
    &drive::ReindentOptions::dropBlank, &drive::ReindentOptions::keepTextBodies};

// A job as a worker is given it: what running it reads (the stamp before
// the run is this process's alone).
std::string Described(const IndentJob &job) {
  DescriptionWriter writer;
  writer.Text(job.path).Text(job.shown).Text(job.diffName).Text(job.windowName).Text(job.error);
  const drive::ReindentOptions &o = job.options;
  writer.Number(static_cast<uint64_t>(o.deliverable));
  // An unset number is 0, a set one itself and 1.
  for (const std::optional<int> &number : {o.fill, o.step}) writer.Number(number ? static_cast<uint64_t>(*number) + 1 : 0);
  for (const auto field : kJobSwitches) writer.Number(o.*field ? 1 : 0);
  return writer.Take();
}

IndentJob JobFrom(std::string_view description) {
  DescriptionReader reader(description);
  IndentJob job;
  job.path = reader.Text();
  job.shown = reader.Text();
  job.diffName = reader.Text();
  job.windowName = reader.Text();
  job.error = reader.Text();
  drive::ReindentOptions &o = job.options;
  o.deliverable = static_cast<drive::Deliverable>(reader.Number());
  for (std::optional<int> *number : {&o.fill, &o.step}) {
    if (const uint64_t value = reader.Number()) *number = static_cast<int>(value - 1);
  }
  for (const auto field : kJobSwitches) o.*field = reader.Number() != 0;
  if (!reader.whole()) job.error = "the task came cut short";
  return job;
}

std::string BaseName(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class IndentRun {
 public:
  IndentRun(const IndentOptions &options, ProgressLine &progress) : options_(options), progress_(progress) {}

  // Loads the library; false with the reason.
  bool Start(std::string &error) {
    driver_ = std::make_unique<drive::ReindentDriver>();
    driver_->SetProgressObserver([this](double fraction) { progress_.Update(fraction); });
    return driver_->Start(options_.settings.ToOptions(options_.deliverable), error);
  }

  TaskResult Run(size_t index, const IndentJob &job) {
    progress_.Start(index, job.shown);
    TaskResult r;
    try {
      Reindent(job, r);
    } catch (const std::bad_alloc &fault) {
      const bool grew = dynamic_cast<const sim::TextTooLarge *>(&fault) != nullptr;
      Fail(r, "cannot re-indent " + Quoted(job.shown) + ": " +
                  (grew ? "it would grow too large (the most is " + sim::SizeText(sim::kMaxTextBufferBytes) + ")"
                        : std::string("out of memory")));
      // The library was stopped in the middle of a command: start afresh.
      driver_.reset();
      std::string error;
      if (!Start(error)) Fail(r, error);
    }
    progress_.Clear();
    return r;
  }

 private:
  static void Fail(TaskResult &r, const std::string &message) {
    r.err += Message(message);
    r.failed = true;
    r.status = kExitTrouble;
  }

  void Reindent(const IndentJob &job, TaskResult &r) {
    if (!driver_) return Fail(r, "cannot re-indent " + Quoted(job.shown) + ": the library is not loaded");
    if (!job.error.empty()) return Fail(r, "cannot read " + Quoted(job.shown) + ": " + job.error);
    const bool fromStdin = job.path == kStdinName;
    std::string text, error, result;
    sim::FileStamp stamp;
    // Only a diff and line ranges need the text as read beside the result.
    if (!fromStdin && options_.lines.empty() && options_.output != IndentOutput::Diff) {
      if (!ReindentFile(job, result, stamp, r)) return;
      return Deliver(job, text, result, stamp, r);
    }
    if (fromStdin) {
      if (!vork_app::ReadStandardInput(text, error)) return Fail(r, "cannot read " + Quoted(job.shown) + ": " + error);
    } else {
      sim::ReadResult read = sim::ReadUserFile(job.path, sim::kMaxWindowFileBytes);
      if (!read.ok()) return Fail(r, "cannot read " + Quoted(job.shown) + ": " + read.reason);
      text = std::move(read.bytes);
      stamp = read.stamp;
    }
    r.bytes = text.size();
    if (!driver_->Configure(job.options, error)) return Fail(r, error);
    if (!options_.lines.empty()) {
      std::optional<std::string> lines = driver_->ReindentLines(job.windowName, text, options_.lines, error);
      if (!lines) return Fail(r, "cannot re-indent " + Quoted(job.shown) + ": " + error);
      result = std::move(*lines);
      r.changed = result != text;
    } else if (options_.output == IndentOutput::Diff) {
      result = driver_->ReindentText(job.windowName, text);
      r.changed = result != text;
    } else {
      // Nothing needs the text as read afterwards: one buffer holds it and then the result.
      r.changed = driver_->ReindentInPlace(job.windowName, text);
      result = std::move(text);
    }
    Deliver(job, text, result, stamp, r);
  }

  // The file re-indented in the memory it was read into, so it is held once.
  // False after a failure.
  bool ReindentFile(const IndentJob &job, std::string &result, sim::FileStamp &stamp, TaskResult &r) {
    sim::ReadResult read = drive::ReadFileWithRoom(job.path);
    if (!read.ok()) {
      Fail(r, "cannot read " + Quoted(job.shown) + ": " + read.reason);
      return false;
    }
    result = std::move(read.bytes);
    stamp = read.stamp;
    r.bytes = result.size();
    std::string error;
    if (!driver_->Configure(job.options, error)) {
      Fail(r, error);
      return false;
    }
    const bool edited = driver_->ReindentOver(job.windowName, result);
    // The text as read is gone: an edited one as long as it was is compared
    // with the file (one another program changed since counts as changed).
    r.changed = result.size() != r.bytes || (edited && !drive::FileHolds(job.path, stamp, result));
    return true;
  }

  // The result where the options send it; text: the text as read, for a diff.
  void Deliver(const IndentJob &job, const std::string &text, std::string &result, const sim::FileStamp &stamp,
               TaskResult &r) {
    if (options_.inPlace && job.path != kStdinName) {
      if (r.changed) Rewrite(job, result, stamp, r);
      return;
    }
    switch (options_.output) {
      case IndentOutput::Text:
        r.out = std::move(result);
        break;
      case IndentOutput::List:
        if (r.changed) r.out = job.shown + "\n";
        break;
      case IndentOutput::Diff:
        if (r.changed && !DiffableName(job.diffName)) {
          Fail(r, "cannot diff " + Quoted(job.shown) + ": a name with a TAB or line end cannot stand in a diff");
        } else if (std::optional<std::string> diff = ReindentDiff(job.diffName, text, result)) {
          r.out = std::move(*diff);
        } else {
          Fail(r, "cannot re-indent " + Quoted(job.shown) + ": the library changed more than leading blanks");
        }
        break;
    }
  }

  static void Rewrite(const IndentJob &job, const std::string &result, const sim::FileStamp &stamp, TaskResult &r) {
    sim::ReplaceOptions replace;
    replace.expected = &stamp;
    replace.keepNewTextWhenChanged = true;
    const sim::WriteResult written = sim::ReplaceUserFile(job.path, result, replace);
    if (written.ok()) return;
    r.changed = false;  // the file is as it was
    std::string message = "cannot rewrite " + Quoted(job.shown) + ": " + written.reason;
    if (!written.keptAt.empty()) message += "; the re-indented text is in " + Quoted(written.keptAt);
    Fail(r, message);
  }

  const IndentOptions &options_;
  ProgressLine &progress_;
  std::unique_ptr<drive::ReindentDriver> driver_;
};

// The jobs of the command line, each with its configuration; false after a
// message when a configuration cannot be used (nothing has been done yet).
bool MakeJobs(const IndentOptions &options, std::vector<IndentJob> &jobs) {
  // A file named twice is rewritten once: two workers would each find it
  // changed by the other. Its diff comes once too: patch would take a second
  // one for a change applied already and undo it.
  const bool once = options.inPlace || options.output == IndentOutput::Diff;
  std::set<std::pair<dev_t, ino_t>> rewritten;
  std::vector<size_t> configured;  // the jobs that read a configuration
  std::vector<std::string> names;   // under their names
  for (FileSetEntry &entry : ExpandFileSet(options.files, options.fileSet)) {
    IndentJob job;
    const bool fromStdin = entry.path == kStdinName;
    if (once && !fromStdin) {
      job.before = sim::StampOf(entry.path);
      if (job.before.exists && !rewritten.insert({job.before.device, job.before.inode}).second) continue;
    }
    job.shown = fromStdin ? options.stdinName.value_or(std::string(kStdinName)) : entry.path;
    job.diffName = job.shown;
    if (options.output == IndentOutput::Diff && (!fromStdin || options.stdinName)) job.diffName = DiffName(job.shown);
    job.windowName = fromStdin && !options.stdinName ? kStdinWindowName : BaseName(job.shown);
    job.path = std::move(entry.path);
    job.error = std::move(entry.error);
    job.size = entry.size;
    job.options = options.settings.ToOptions(options.deliverable);
    if (options.useConfig && (!fromStdin || options.stdinName) && job.error.empty()) {
      configured.push_back(jobs.size());
      names.push_back(job.shown);
    }
    jobs.push_back(std::move(job));
  }
  const std::vector<ConfigOutcome> configs = ReadIndentConfigs(names, options.jobs.value_or(os::CoreCount()));
  bool ok = true;
  std::set<std::string> problems;  // one .editorconfig serves many files: each problem said once
  for (size_t k = 0; k < configured.size(); ++k) {
    const ConfigOutcome &config = configs[k];
    if (!config.problem.empty()) {
      if (problems.insert(config.problem).second) Complain(config.problem);
      ok = false;
    }
    jobs[configured[k]].options = config.settings.OverlaidBy(options.settings).ToOptions(options.deliverable);
  }
  return ok;
}

}  // namespace

int IndentCommand(int argc, char **argv) {
  CheckedOutput output(os::StandardOutput());
  IndentOptions options;
  const CommandLineRead read = ParseIndentOptions(argc, argv, options);
  if (read == CommandLineRead::Wrong) {
    std::fputs(UsageLine(kIndentHelp).c_str(), stderr);
    return kExitTrouble;
  }
  if (read != CommandLineRead::Go) return AnswerOnStandardOutput(kIndentHelp, IndentOptionRows(options), read);
  std::string reason;
  const auto started = std::chrono::steady_clock::now();
  std::vector<IndentJob> jobs;
  if (!MakeJobs(options, jobs)) return kExitTrouble;
  // Line numbers belong to one text.
  if (!options.lines.empty() && jobs.size() != 1) {
    Complain("'--lines' takes one file");
    std::fputs(UsageLine(kIndentHelp).c_str(), stderr);
    return kExitTrouble;
  }
  ProgressLine progress("vork indent", jobs.size());
  IndentRun run(options, progress);
  std::string error;
  if (!run.Start(error)) {
    Complain(error);
    return kExitTrouble;
  }
  RunSummary summary;
  OrderedTasks tasks;
  tasks.count = jobs.size();
  tasks.describe = [&](size_t i) { return Described(jobs[i]); };
  tasks.run = [&](size_t i, std::string_view description) { return run.Run(i, JobFrom(description)); };
  tasks.workerArguments = WorkerArguments(kIndentRole, argc, argv);
  tasks.weight = [&](size_t i) { return jobs[i].size; };
  tasks.take = [&](size_t i, TaskResult &r) {
    progress.Clear();
    summary.Add(r);
    // Messages and output interleave as the files come.
    output.Flush();
    os::WriteAll(os::StandardError(), r.err);
    output.Write(r.Output());
    progress.Start(i, jobs[i].shown);
    progress.Update(1.0);
    return !output.failed();
  };
  tasks.lost = [&](size_t i, const os::WorkerEnd &end) {
    TaskResult r;
    r.failed = true;
    r.status = kExitTrouble;
    const IndentJob &job = jobs[i];
    // The replace is one rename: the file is either as it was or rewritten whole.
    if (options.inPlace && job.path != kStdinName && sim::StampOf(job.path) != job.before) {
      r.changed = true;
      r.err = Message(Quoted(job.shown) + " was rewritten, but " + WorkerEnd(end) + " before it reported");
    } else {
      r.err = Message("cannot re-indent " + Quoted(job.shown) + ": " + WorkerEnd(end) +
                      (options.inPlace ? "; the file is untouched" : ""));
    }
    return r;
  };
  RunInOrder(tasks, options.jobs.value_or(os::CoreCount()));
  progress.Clear();
  if (!output.Finish(reason)) {
    Complain("cannot write to standard output: " + reason);
    return kExitTrouble;
  }
  if (jobs.size() > 1) {
    const bool wrote = options.inPlace;
    os::WriteAll(os::StandardError(), Message(summary.Line(wrote ? "changed" : "to change", started)));
  }
  if (summary.failed() > 0) return kExitTrouble;
  return options.check && summary.changed() > 0 ? kExitChanged : kExitOk;
}

int IndentWorker(os::WorkerPipes pipes, int argc, char **argv) {
  IndentOptions options;
  if (ParseIndentOptions(argc, argv, options) != CommandLineRead::Go) return kExitTrouble;
  ProgressLine progress("vork indent", 0, ProgressLine::kSilent);
  IndentRun run(options, progress);
  std::string error;
  if (!run.Start(error)) return kExitTrouble;
  return ServeTasks([&](size_t i, std::string_view description) { return run.Run(i, JobFrom(description)); },
                    pipes);
}
