#include "os/worker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace os {
namespace {

// Fewer wake-ups for a large result (the system may grant less); modest, as
// the system counts what a user's pipes may hold.
constexpr int kResultPipeSize = 256 << 10;
// What every pipe holds, even for a user past the system's quota of pipe pages.
constexpr size_t kLeastPipeSize = 4096;

int Fd(Handle handle) { return static_cast<int>(handle.native()); }

// The parent's ends of every worker's pipes: a forked worker closes the
// others', which would otherwise keep them from seeing their ends.
std::vector<Handle> &ParentEnds() {
  static std::vector<Handle> ends;
  return ends;
}

void Forget(Handle end) {
  std::vector<Handle> &ends = ParentEnds();
  ends.erase(std::remove(ends.begin(), ends.end(), end), ends.end());
}

}  // namespace

std::string WorkerEndText(const WorkerEnd &end) {
  if (end.signal != 0)
    return "killed by signal " + std::to_string(end.signal) + " (" + strsignal(end.signal) + ")";
  return "stopped with status " + std::to_string(end.status);
}

bool Worker::Start(const std::vector<std::string> &, const std::function<void(WorkerPipes)> &serve, Handle) {
  int toWorker[2], fromWorker[2];
  if (pipe(toWorker) != 0) return false;
  if (pipe(fromWorker) != 0) {
    const int error = errno;
    close(toWorker[0]);
    close(toWorker[1]);
    errno = error;
    return false;
  }
  fcntl(fromWorker[0], F_SETPIPE_SZ, kResultPipeSize);
  const int commandRoom = fcntl(toWorker[1], F_GETPIPE_SZ);
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    for (const Handle end : ParentEnds()) close(Fd(end));
    close(toWorker[1]);
    close(fromWorker[0]);
    serve(WorkerPipes{Handle(toWorker[0]), Handle(fromWorker[1]), Handle()});
    _exit(0);
  }
  const int error = errno;
  close(toWorker[0]);
  close(fromWorker[1]);
  if (pid < 0) {
    close(toWorker[1]);
    close(fromWorker[0]);
    errno = error;
    return false;
  }
  process_ = pid;
  commands_ = Handle(toWorker[1]);
  results_ = Handle(fromWorker[0]);
  commandRoom_ = commandRoom > 0 ? static_cast<size_t>(commandRoom) : kLeastPipeSize;
  ParentEnds().push_back(commands_);
  ParentEnds().push_back(results_);
  return true;
}

WorkerEnd Worker::Stop(int signal) {
  Forget(commands_);
  Forget(results_);
  close(Fd(commands_));
  close(Fd(results_));
  const auto pid = static_cast<pid_t>(process_);
  if (signal != 0) kill(pid, signal);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  process_ = kNoProcess;
  if (WIFSIGNALED(status)) return {WTERMSIG(status), 0};
  return {0, WEXITSTATUS(status)};
}

int StopWorkerSignal() { return SIGTERM; }

void WaitForInput(std::span<const Handle> handles, std::vector<size_t> &ready) {
  ready.clear();
  std::vector<pollfd> fds;
  fds.reserve(handles.size());
  for (const Handle handle : handles) fds.push_back({Fd(handle), POLLIN, 0});
  if (poll(fds.data(), fds.size(), -1) <= 0) return;
  for (size_t k = 0; k < fds.size(); ++k) {
    if (fds[k].revents != 0) ready.push_back(k);
  }
}

unsigned CoreCount() {
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  return cores > 0 ? static_cast<unsigned>(cores) : 1;
}

}  // namespace os
