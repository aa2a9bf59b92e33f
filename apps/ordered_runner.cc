#include "ordered_runner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "os/handle.h"
#include "os/signals.h"
#include "os/stop_signals.h"
#include "result_area.h"
#include "task_order.h"

namespace {

// A task reading less than this is done in a moment: small tasks that follow
// each other go to a worker together, up to kBatch, and a worker in hand with
// them is given more before it is through, up to kAhead, so it never waits for
// this process to wake (on a busy machine that takes longer than a batch).
// Large tasks go only to idle workers: one queued behind another would leave
// the others idle at the end.
constexpr uint64_t kSmallTask = 128 << 10;
constexpr uint64_t kBatch = 256 << 10;
constexpr uint64_t kAhead = 2 << 20;
constexpr size_t kMostTasksTogether = 64;
constexpr size_t kMostTasksAhead = 256;
constexpr size_t kStageSize = 1 << 16;

// A command on the pipe: the task's index and the size of its description,
// then the description.
enum CommandField { kTask, kDescriptionSize, kCommandFields };
using CommandHeader = std::array<uint64_t, kCommandFields>;

// A result on the pipe: a header, then the messages, then the output unless
// it is in the worker's result area (where the header says).
constexpr uint64_t kFlagChanged = 1, kFlagFailed = 2, kFlagInArea = 4;
enum ResultField { kIndex, kStatus, kFlags, kBytes, kErrSize, kOutSize, kAreaOffset, kAreaMark, kResultFields };
using ResultHeader = std::array<uint64_t, kResultFields>;

template <typename Header>
std::string_view BytesOf(const Header &header) {
  return {reinterpret_cast<const char *>(header.data()), sizeof header};
}

// Reads exactly size bytes; false when the pipe closed or failed first.
bool ReadAll(os::Handle from, char *to, size_t size) {
  while (size > 0) {
    const ptrdiff_t got = os::ReadSome(from, to, size);
    if (got <= 0) return false;
    to += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Size bytes into to: those read already first, then the rest from the pipe.
bool Fill(os::Handle from, std::string_view &read, char *to, size_t size) {
  const size_t now = std::min(read.size(), size);
  std::memcpy(to, read.data(), now);
  read.remove_prefix(now);
  return ReadAll(from, to + now, size - now);
}

bool SendResult(os::Handle to, uint64_t index, const TaskResult &r, ResultArea *area) {
  ResultHeader header{};
  const bool inArea = area && area->Place(r.out, header[kAreaOffset], header[kAreaMark]);
  header[kIndex] = index;
  header[kStatus] = static_cast<uint32_t>(r.status);
  header[kFlags] = (r.changed ? kFlagChanged : 0) | (r.failed ? kFlagFailed : 0) | (inArea ? kFlagInArea : 0);
  header[kBytes] = r.bytes;
  header[kErrSize] = r.err.size();
  header[kOutSize] = r.out.size();
  std::string head(BytesOf(header));
  head += r.err;
  return os::WriteAll(to, head, inArea ? std::string_view() : std::string_view(r.out));
}

// A result as it waits its turn: its output may be in its worker's area, kept
// while it waits though the worker be gone.
struct Waiting {
  TaskResult result;
  std::shared_ptr<ResultArea> area;
  uint64_t mark = 0;
};

// Takes the results a worker sent: one read takes what the pipe holds (many
// small results at once), and a result that does not end there is read to
// its end, straight into its texts (a worker writes each whole at once, so the
// rest is on its way). Each goes to done(index, waiting); false when the
// worker is gone or done refuses a result.
template <typename Done>
bool ReceiveResults(os::Handle from, const std::shared_ptr<ResultArea> &area, std::vector<char> &stage, Done done) {
  const ptrdiff_t got = os::ReadSome(from, stage.data(), stage.size());
  if (got <= 0) return false;
  for (std::string_view read(stage.data(), static_cast<size_t>(got)); !read.empty();) {
    ResultHeader header{};
    Waiting waiting;
    TaskResult &r = waiting.result;
    if (!Fill(from, read, reinterpret_cast<char *>(header.data()), sizeof header)) return false;
    r.status = static_cast<int>(static_cast<uint32_t>(header[kStatus]));
    r.changed = (header[kFlags] & kFlagChanged) != 0;
    r.failed = (header[kFlags] & kFlagFailed) != 0;
    r.bytes = header[kBytes];
    r.err.resize(header[kErrSize]);
    if (!Fill(from, read, r.err.data(), r.err.size())) return false;
    if (header[kFlags] & kFlagInArea) {
      if (!area) return false;
      r.shared = area->Take(header[kAreaOffset], header[kOutSize], header[kAreaMark]);
      if (r.shared->size() != header[kOutSize]) return false;
      waiting.area = area;
      waiting.mark = header[kAreaMark];
    } else {
      r.out.resize(header[kOutSize]);
      if (!Fill(from, read, r.out.data(), r.out.size())) return false;
    }
    if (!done(static_cast<size_t>(header[kIndex]), std::move(waiting))) return false;
  }
  return true;
}

struct Given {
  size_t index;
  size_t commandBytes;
};

struct Worker {
  os::Worker process;
  std::shared_ptr<ResultArea> area;  // none when the system gave no memory for one
  std::deque<Given> tasks;    // in the order it does them: the first is in hand
  uint64_t weight = 0;        // theirs
  size_t commandBytes = 0;    // theirs: not known to be read yet
};

void RunSerially(const OrderedTasks &tasks) {
  for (size_t i = 0; i < tasks.count; ++i) {
    TaskResult result = tasks.run(i, tasks.describe(i));
    if (!tasks.take(i, result)) return;
  }
}

}  // namespace

std::string WorkerEnd(const os::WorkerEnd &end) { return "its worker was " + os::WorkerEndText(end); }

namespace {

int Serve(const TaskRunner &run, os::WorkerPipes pipes, ResultArea *area) {
  CommandHeader command{};
  std::string description;
  for (;;) {
    if (!ReadAll(pipes.commands, reinterpret_cast<char *>(command.data()), sizeof command)) return 0;
    description.resize(command[kDescriptionSize]);
    if (!ReadAll(pipes.commands, description.data(), description.size())) return 1;
    const TaskResult r = run(static_cast<size_t>(command[kTask]), description);
    if (!SendResult(pipes.results, command[kTask], r, area)) return 1;
  }
}

}  // namespace

int ServeTasks(const TaskRunner &run, os::WorkerPipes pipes) {
  ResultArea area;
  const bool shared = pipes.shared.valid() && area.Open(pipes.shared);
  return Serve(run, pipes, shared ? &area : nullptr);
}

void RunInOrder(const OrderedTasks &tasks, unsigned jobs) {
  const size_t workerCount = std::min<size_t>(jobs, tasks.count);
  if (workerCount <= 1) return RunSerially(tasks);

  // A signal that ends the run, seen while this process waits: the workers
  // get it too and are waited for (each removes its temporary files), then
  // this process takes it as it would have without workers.
  const os::StopSignals signals;
  std::vector<Worker> workers(workerCount);
  std::vector<char> stage(kStageSize);  // each read of results, taken whole before the next
  TaskOrder order(tasks.count, tasks.weight, workerCount);
  std::map<size_t, Waiting> waiting;
  uint64_t held = 0;  // the bytes of the results waiting
  size_t nextToTake = 0;
  bool stopped = false;
  const auto hold = [&](size_t index, Waiting w) {
    held += w.result.Output().size() + w.result.err.size();
    waiting.emplace(index, std::move(w));
  };
  // A worker gone: the task in hand is lost, the others are given again.
  const auto lose = [&](Worker &w) {
    const os::WorkerEnd end = w.process.Stop(os::StopWorkerSignal());
    if (!w.tasks.empty()) hold(w.tasks.front().index, {tasks.lost(w.tasks.front().index, end), nullptr, 0});
    w.area.reset();
    for (size_t k = 1; k < w.tasks.size(); ++k) order.GiveBack(w.tasks[k].index);
    w.tasks.clear();
    w.weight = 0;
    w.commandBytes = 0;
  };
  const auto small = [&](size_t index) { return order.weight(index) < kSmallTask; };
  // A fresh area for each worker: one lost may have left bytes in its own.
  const auto StartWorker = [&](Worker &w) {
    w.area = std::make_shared<ResultArea>();
    if (!w.area->Create()) w.area.reset();
    ResultArea *area = w.area.get();
    const auto serve = [&signals, &tasks, area](os::WorkerPipes pipes) {
      signals.RestoreInWorker();
      os::ExitNow(Serve(tasks.run, pipes, area));
    };
    return w.process.Start(tasks.workerArguments, serve, area ? area->handle() : os::Handle());
  };
  // Gives w the next tasks if it may take them now; false when it may not.
  const auto give = [&](Worker &w) {
    std::optional<size_t> next = order.Peek(held);
    if (!next) return false;
    if (!w.tasks.empty() &&
        !(small(*next) && small(w.tasks.back().index) && w.weight < kAhead && w.tasks.size() < kMostTasksAhead))
      return false;
    if (!w.process.running() && !StartWorker(w)) return false;
    const size_t first = *next;
    uint64_t weight = 0;
    std::string commands;
    std::vector<Given> given;
    do {
      std::string description = tasks.describe(*next);
      const size_t bytes = sizeof(CommandHeader) + description.size();
      // Commands the pipe cannot hold would leave this process blocked while
      // the worker may be blocked on its result; but an idle worker reads a
      // whole command before it writes, so it may be given one however long.
      const bool toIdle = commands.empty() && w.tasks.empty();
      if (!toIdle && w.commandBytes + commands.size() + bytes > w.process.commandRoom()) break;
      order.Give(*next);
      weight += order.weight(*next);
      commands += BytesOf(CommandHeader{*next, description.size()});
      commands += description;
      given.push_back({*next, bytes});
      next = order.Peek(held);
    } while (small(first) && next && *next == first + given.size() && small(*next) && weight < kBatch &&
             given.size() < kMostTasksTogether);
    if (given.empty()) return false;
    if (!os::WriteAll(w.process.commands(), commands)) {
      for (const Given &g : given) order.GiveBack(g.index);
      lose(w);
      return false;
    }
    for (const Given &g : given) {
      w.tasks.push_back(g);
      w.commandBytes += g.commandBytes;
    }
    w.weight += weight;
    return true;
  };
  const auto takeReady = [&] {
    for (auto it = waiting.find(nextToTake); !stopped && it != waiting.end(); it = waiting.find(nextToTake)) {
      Waiting &w = it->second;
      held -= w.result.Output().size() + w.result.err.size();
      stopped = !tasks.take(nextToTake, w.result);
      if (w.area) w.area->GiveBack(w.mark);
      waiting.erase(it);
      ++nextToTake;
    }
  };
  std::vector<os::Handle> results;
  std::vector<Worker *> polled;
  std::vector<size_t> ready;
  while (!stopped && nextToTake < tasks.count && signals.noted() == 0) {
    // Idle workers first, then more small tasks to those in hand with some.
    for (Worker &w : workers) {
      if (w.tasks.empty()) give(w);
    }
    for (Worker &w : workers) {
      while (!w.tasks.empty() && give(w)) {
      }
    }
    results.clear();
    polled.clear();
    for (Worker &w : workers) {
      if (!w.tasks.empty()) {
        results.push_back(w.process.results());
        polled.push_back(&w);
      }
    }
    if (results.empty()) {
      // No worker could be started: what is left runs here, in order.
      while (const std::optional<size_t> next = order.Earliest()) {
        if (stopped) break;
        order.Give(*next);
        hold(*next, {tasks.run(*next, tasks.describe(*next)), nullptr, 0});
        takeReady();
      }
      break;
    }
    os::WaitForInput(results, ready);
    for (const size_t k : ready) {
      Worker &w = *polled[k];
      const bool received = ReceiveResults(w.process.results(), w.area, stage, [&](size_t index, Waiting r) {
        if (w.tasks.empty() || index != w.tasks.front().index) return false;
        w.weight -= order.weight(index);
        w.commandBytes -= w.tasks.front().commandBytes;
        hold(index, std::move(r));
        w.tasks.pop_front();
        return true;
      });
      if (!received) lose(w);
    }
    takeReady();
  }
  const int noted = signals.noted();
  for (Worker &w : workers) {
    // Let go first: the worker, ending, then frees the area's pages itself,
    // beside the others, rather than this process one area after another.
    w.area.reset();
    if (w.process.running()) w.process.Stop(noted != 0 ? noted : stopped ? os::StopWorkerSignal() : 0);
  }
}
