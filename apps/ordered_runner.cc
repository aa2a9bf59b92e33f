#include "ordered_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "checked_output.h"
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
// Fewer wake-ups for a large result (the system may grant less); modest, as
// the system counts what a user's pipes may hold.
constexpr int kResultPipeSize = 256 << 10;

// A result on the pipe: a header (index, status, flags, bytes, the sizes of
// the two texts), then the texts.
constexpr uint64_t kFlagChanged = 1, kFlagFailed = 2;
enum HeaderField { kIndex, kStatus, kFlags, kBytes, kOutSize, kErrSize, kHeaderFields };
using Header = std::array<uint64_t, kHeaderFields>;

// Writes every byte of the pieces, again after interruptions and short writes.
bool WriteAllPieces(int fd, iovec *pieces, int count) {
  while (count > 0) {
    const ssize_t wrote = writev(fd, pieces, count);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    for (auto left = static_cast<size_t>(wrote); left > 0;) {
      const size_t taken = std::min(left, pieces->iov_len);
      pieces->iov_base = static_cast<char *>(pieces->iov_base) + taken;
      pieces->iov_len -= taken;
      left -= taken;
      if (pieces->iov_len == 0) {
        ++pieces;
        --count;
      }
    }
    while (count > 0 && pieces->iov_len == 0) {
      ++pieces;
      --count;
    }
  }
  return true;
}

bool SendResult(int fd, uint64_t index, TaskResult &r) {
  Header header{};
  header[kIndex] = index;
  header[kStatus] = static_cast<uint32_t>(r.status);
  header[kFlags] = (r.changed ? kFlagChanged : 0) | (r.failed ? kFlagFailed : 0);
  header[kBytes] = r.bytes;
  header[kOutSize] = r.out.size();
  header[kErrSize] = r.err.size();
  iovec pieces[] = {{header.data(), sizeof header}, {r.out.data(), r.out.size()}, {r.err.data(), r.err.size()}};
  return WriteAllPieces(fd, pieces, static_cast<int>(std::size(pieces)));
}

// Reads exactly size bytes, again after interruptions; false when the pipe
// closed or failed first.
bool ReadAll(int fd, char *to, size_t size) {
  while (size > 0) {
    const ssize_t got = read(fd, to, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    to += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Size bytes into to: those read already first, then the rest from the pipe.
bool Fill(int fd, std::string_view &read, char *to, size_t size) {
  const size_t now = std::min(read.size(), size);
  std::memcpy(to, read.data(), now);
  read.remove_prefix(now);
  return ReadAll(fd, to + now, size - now);
}

// Takes the results a worker sent: one read takes what the pipe holds (many
// small results at once), and a result that does not end there is read to
// its end, straight into its texts (a worker writes each whole at once, so the
// rest is on its way). Each goes to done(index, result); false when the
// worker is gone or done refuses a result.
template <typename Done>
bool ReceiveResults(int fd, std::vector<char> &stage, Done done) {
  ssize_t got;
  do got = read(fd, stage.data(), stage.size());
  while (got < 0 && errno == EINTR);
  if (got <= 0) return false;
  for (std::string_view read(stage.data(), static_cast<size_t>(got)); !read.empty();) {
    Header header{};
    TaskResult r;
    if (!Fill(fd, read, reinterpret_cast<char *>(header.data()), sizeof header)) return false;
    r.status = static_cast<int>(static_cast<uint32_t>(header[kStatus]));
    r.changed = (header[kFlags] & kFlagChanged) != 0;
    r.failed = (header[kFlags] & kFlagFailed) != 0;
    r.bytes = header[kBytes];
    r.out.resize(header[kOutSize]);
    r.err.resize(header[kErrSize]);
    if (!Fill(fd, read, r.out.data(), r.out.size()) || !Fill(fd, read, r.err.data(), r.err.size())) return false;
    if (!done(static_cast<size_t>(header[kIndex]), std::move(r))) return false;
  }
  return true;
}

// A worker's command: do tasks first to first + count - 1.
struct Command {
  uint64_t first = 0;
  uint64_t count = 0;
};

[[noreturn]] void WorkerLoop(const OrderedTasks &tasks, int commands, int results) {
  Command command;
  for (;;) {
    if (!ReadAll(commands, reinterpret_cast<char *>(&command), sizeof command)) _exit(0);
    for (uint64_t index = command.first; index < command.first + command.count; ++index) {
      TaskResult r = tasks.run(static_cast<size_t>(index));
      if (!SendResult(results, index, r)) _exit(1);
    }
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
  int commands = -1;        // task numbers to it
  int results = -1;         // results from it
  std::deque<size_t> tasks;  // given, in the order it does them: the first is in hand
  uint64_t weight = 0;       // theirs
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
  fcntl(fromWorker[0], F_SETPIPE_SZ, kResultPipeSize);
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
  worker.pid = pid;
  worker.commands = toWorker[1];
  worker.results = fromWorker[0];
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
  std::vector<char> stage(kStageSize);  // each read of results, taken whole before the next
  TaskOrder order(tasks.count, tasks.weight, workerCount);
  std::map<size_t, TaskResult> waiting;
  uint64_t held = 0;  // the bytes of the results waiting
  size_t nextToTake = 0;
  bool stopped = false;
  const auto hold = [&](size_t index, TaskResult r) {
    held += r.out.size() + r.err.size();
    waiting.emplace(index, std::move(r));
  };
  // A worker gone: the task in hand is lost, the others are given again.
  const auto lose = [&](Worker &w, int signal) {
    const int status = StopWorker(w, signal);
    if (!w.tasks.empty()) hold(w.tasks.front(), tasks.lost(w.tasks.front(), status));
    for (size_t k = 1; k < w.tasks.size(); ++k) order.GiveBack(w.tasks[k]);
    w.tasks.clear();
    w.weight = 0;
  };
  const auto small = [&](size_t index) { return order.weight(index) < kSmallTask; };
  // Gives w the next tasks if it may take them now; false when it may not.
  const auto give = [&](Worker &w) {
    std::optional<size_t> next = order.Peek(held);
    if (!next) return false;
    if (!w.tasks.empty() &&
        !(small(*next) && small(w.tasks.back()) && w.weight < kAhead && w.tasks.size() < kMostTasksAhead))
      return false;
    if (w.pid < 0 && !StartWorker(tasks, signals, workers, w)) return false;
    Command command{*next, 0};
    uint64_t weight = 0;
    do {
      order.Give(*next);
      weight += order.weight(*next);
      ++command.count;
      next = order.Peek(held);
    } while (small(command.first) && next && *next == command.first + command.count && small(*next) &&
             weight < kBatch && command.count < kMostTasksTogether);
    if (!os::WriteAll(os::Handle(w.commands), std::string_view(reinterpret_cast<const char *>(&command), sizeof command))) {
      for (uint64_t k = 0; k < command.count; ++k) order.GiveBack(command.first + k);
      lose(w, SIGTERM);
      return false;
    }
    for (uint64_t k = 0; k < command.count; ++k) w.tasks.push_back(command.first + k);
    w.weight += weight;
    return true;
  };
  const auto takeReady = [&] {
    for (auto it = waiting.find(nextToTake); !stopped && it != waiting.end(); it = waiting.find(nextToTake)) {
      held -= it->second.out.size() + it->second.err.size();
      stopped = !tasks.take(nextToTake, it->second);
      waiting.erase(it);
      ++nextToTake;
    }
  };
  while (!stopped && nextToTake < tasks.count && gStopSignal == 0) {
    // Idle workers first, then more small tasks to those in hand with some.
    for (Worker &w : workers) {
      if (w.tasks.empty()) give(w);
    }
    for (Worker &w : workers) {
      while (!w.tasks.empty() && give(w)) {
      }
    }
    std::vector<pollfd> fds;
    std::vector<Worker *> polled;
    for (Worker &w : workers) {
      if (!w.tasks.empty()) {
        fds.push_back({w.results, POLLIN, 0});
        polled.push_back(&w);
      }
    }
    if (fds.empty()) {
      // No worker could be started: what is left runs here, in order.
      while (const std::optional<size_t> next = order.Earliest()) {
        if (stopped) break;
        order.Give(*next);
        hold(*next, tasks.run(*next));
        takeReady();
      }
      break;
    }
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t k = 0; k < fds.size(); ++k) {
      if (fds[k].revents == 0) continue;
      Worker &w = *polled[k];
      const bool received = ReceiveResults(w.results, stage, [&](size_t index, TaskResult r) {
        if (w.tasks.empty() || index != w.tasks.front()) return false;
        w.weight -= order.weight(index);
        hold(index, std::move(r));
        w.tasks.pop_front();
        return true;
      });
      if (!received) lose(w, SIGTERM);
    }
    takeReady();
  }
  for (Worker &w : workers) {
    if (w.pid >= 0) StopWorker(w, gStopSignal != 0 ? gStopSignal : stopped ? SIGTERM : 0);
  }
  sigaction(SIGPIPE, &previous, nullptr);
}
