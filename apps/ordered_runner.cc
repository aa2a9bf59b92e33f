#include "ordered_runner.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "checked_output.h"

namespace {

// How far ahead of the next result to take the workers may run, per worker:
// bounds the results held back while an early file is slow.
constexpr size_t kAheadPerWorker = 4;
constexpr size_t kReadBlock = 1 << 16;

// A result on the pipe: index, status, flags, bytes, then each text's length and bytes.
enum : uint8_t { kFlagChanged = 1, kFlagFailed = 2 };

void PutNumber(std::string &frame, uint64_t n) { frame.append(reinterpret_cast<const char *>(&n), sizeof n); }

std::string Frame(uint64_t index, const TaskResult &r) {
  std::string frame;
  PutNumber(frame, index);
  PutNumber(frame, static_cast<uint64_t>(static_cast<uint32_t>(r.status)));
  PutNumber(frame, (r.changed ? kFlagChanged : 0) | (r.failed ? kFlagFailed : 0));
  PutNumber(frame, r.bytes);
  PutNumber(frame, r.out.size());
  frame += r.out;
  PutNumber(frame, r.err.size());
  frame += r.err;
  return frame;
}

// Reads numbers and texts from the front of a frame still arriving.
class FrameReader {
 public:
  explicit FrameReader(std::string_view bytes) : bytes_(bytes) {}
  bool Number(uint64_t &n) {
    if (bytes_.size() < sizeof n) return false;
    std::memcpy(&n, bytes_.data(), sizeof n);
    bytes_.remove_prefix(sizeof n);
    return true;
  }
  bool Text(std::string &text) {
    uint64_t size = 0;
    if (!Number(size) || bytes_.size() < size) return false;
    text.assign(bytes_.substr(0, size));
    bytes_.remove_prefix(size);
    return true;
  }
  size_t left() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

// A whole frame from the front of buffer, taken off it; none while incomplete.
std::optional<std::pair<size_t, TaskResult>> TakeFrame(std::string &buffer) {
  FrameReader reader(buffer);
  uint64_t index = 0, status = 0, flags = 0;
  TaskResult r;
  if (!reader.Number(index) || !reader.Number(status) || !reader.Number(flags) || !reader.Number(r.bytes) ||
      !reader.Text(r.out) || !reader.Text(r.err))
    return std::nullopt;
  r.status = static_cast<int>(static_cast<uint32_t>(status));
  r.changed = (flags & kFlagChanged) != 0;
  r.failed = (flags & kFlagFailed) != 0;
  buffer.erase(0, buffer.size() - reader.left());
  return std::make_pair(static_cast<size_t>(index), std::move(r));
}

[[noreturn]] void WorkerLoop(const OrderedTasks &tasks, int commands, int results) {
  uint64_t index = 0;
  for (;;) {
    ssize_t got;
    do got = read(commands, &index, sizeof index);
    while (got < 0 && errno == EINTR);
    if (got != sizeof index) _exit(0);
    if (!WriteAllTo(results, Frame(index, tasks.run(static_cast<size_t>(index))))) _exit(1);
  }
}

// A signal that ends the run, seen by the parent while it waits: the workers
// get it too and are waited for (each removes its temporary files), then the
// parent takes it as it would have without workers.
volatile sig_atomic_t gStopSignal = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void NoteStopSignal(int signal) { gStopSignal = signal; }

class StopSignals {
 public:
  StopSignals() {
    struct sigaction note {};
    note.sa_handler = NoteStopSignal;
    sigemptyset(&note.sa_mask);
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
      sigaction(kStopSignals[i], nullptr, &previous_[i]);
      // An ignored signal stays ignored, here and in the workers.
      if (previous_[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &note, nullptr);
    }
  }
  ~StopSignals() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous_[i], nullptr);
    if (gStopSignal != 0) raise(gStopSignal);
  }
  // In a new worker: the signals act as they did before the run.
  void RestoreInWorker() const {
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous_[i], nullptr);
  }

 private:
  struct sigaction previous_[std::size(kStopSignals)] {};
};

struct Worker {
  pid_t pid = -1;
  int commands = -1;  // task numbers to it
  int results = -1;   // results from it
  std::optional<size_t> task;
  std::string buffer;
};

bool StartWorker(const OrderedTasks &tasks, const StopSignals &signals, std::vector<Worker> &workers,
                 Worker &worker) {
  int toWorker[2], fromWorker[2];
  if (pipe(toWorker) != 0) return false;
  if (pipe(fromWorker) != 0) {
    close(toWorker[0]);
    close(toWorker[1]);
    return false;
  }
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    signals.RestoreInWorker();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    // Another worker's pipes held open here would keep it from seeing the end.
    for (const Worker &other : workers) {
      if (other.pid < 0) continue;
      close(other.commands);
      close(other.results);
    }
    close(toWorker[1]);
    close(fromWorker[0]);
    WorkerLoop(tasks, toWorker[0], fromWorker[1]);
  }
  close(toWorker[0]);
  close(fromWorker[1]);
  if (pid < 0) {
    close(toWorker[1]);
    close(fromWorker[0]);
    return false;
  }
  worker = {pid, toWorker[1], fromWorker[0], std::nullopt, {}};
  return true;
}

int StopWorker(Worker &worker, int signal) {
  close(worker.commands);
  close(worker.results);
  if (signal != 0) kill(worker.pid, signal);
  int status = 0;
  while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
  }
  worker.pid = -1;
  return status;
}

void RunSerially(const OrderedTasks &tasks) {
  for (size_t i = 0; i < tasks.count; ++i) {
    TaskResult result = tasks.run(i);
    if (!tasks.take(i, result)) return;
  }
}

}  // namespace

unsigned CoreCount() {
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  return cores > 0 ? static_cast<unsigned>(cores) : 1;
}

std::string WorkerEnd(int waitStatus) {
  if (WIFSIGNALED(waitStatus))
    return "its worker was killed by signal " + std::to_string(WTERMSIG(waitStatus)) + " (" +
           strsignal(WTERMSIG(waitStatus)) + ")";
  return "its worker stopped with status " + std::to_string(WEXITSTATUS(waitStatus));
}

void RunInOrder(const OrderedTasks &tasks, unsigned jobs) {
  const size_t workerCount = std::min<size_t>(jobs, tasks.count);
  if (workerCount <= 1) return RunSerially(tasks);
  // A worker gone while we write to it must not end this process.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);

  gStopSignal = 0;
  const StopSignals signals;
  std::vector<Worker> workers(workerCount);
  std::map<size_t, TaskResult> waiting;
  size_t nextToGive = 0, nextToTake = 0;
  bool stopped = false;
  const size_t ahead = kAheadPerWorker * workerCount;
  const auto give = [&](Worker &w) {
    if (w.pid < 0 && !StartWorker(tasks, signals, workers, w)) return;
    const uint64_t index = nextToGive;
    if (!WriteAllTo(w.commands, std::string_view(reinterpret_cast<const char *>(&index), sizeof index))) return;
    w.task = nextToGive++;
  };
  const auto takeReady = [&] {
    for (auto it = waiting.find(nextToTake); !stopped && it != waiting.end(); it = waiting.find(nextToTake)) {
      stopped = !tasks.take(nextToTake, it->second);
      waiting.erase(it);
      ++nextToTake;
    }
  };
  while (!stopped && nextToTake < tasks.count && gStopSignal == 0) {
    for (Worker &w : workers) {
      if (!w.task && nextToGive < tasks.count && nextToGive < nextToTake + ahead) give(w);
    }
    std::vector<pollfd> fds;
    std::vector<Worker *> polled;
    for (Worker &w : workers) {
      if (w.task) {
        fds.push_back({w.results, POLLIN, 0});
        polled.push_back(&w);
      }
    }
    if (fds.empty()) {
      // No worker could be started: what is left runs here.
      for (; !stopped && nextToGive < tasks.count; ++nextToGive) waiting.emplace(nextToGive, tasks.run(nextToGive));
      takeReady();
      break;
    }
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t k = 0; k < fds.size(); ++k) {
      if (fds[k].revents == 0) continue;
      Worker &w = *polled[k];
      char block[kReadBlock];
      const ssize_t got = read(w.results, block, sizeof block);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        const int status = StopWorker(w, SIGTERM);
        waiting.emplace(*w.task, tasks.lost(*w.task, status));
        w.task.reset();
        continue;
      }
      w.buffer.append(block, static_cast<size_t>(got));
      if (auto frame = TakeFrame(w.buffer)) {
        waiting.emplace(frame->first, std::move(frame->second));
        w.task.reset();
      }
    }
    takeReady();
  }
  for (Worker &w : workers) {
    if (w.pid >= 0) StopWorker(w, gStopSignal != 0 ? gStopSignal : stopped ? SIGTERM : 0);
  }
  sigaction(SIGPIPE, &previous, nullptr);
}
