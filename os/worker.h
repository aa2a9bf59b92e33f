// Worker processes for a parallel run: each is this program again, talking to
// the one that started it over two pipes (commands to it, results from it).
// Where the system can fork, the worker is a copy of this process that runs
// the serve function given; elsewhere (Windows) the program starts afresh with
// the arguments given after kWorkerArgument and the two pipes' handles, and
// rebuilds what it needs from them. The library keeps one state area a
// process, so workers are processes, never threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "os/handle.h"

namespace os {

// The first argument of a worker started afresh; the handles of its commands,
// its results and the memory it shares with its parent follow it, then the
// arguments Start was given.
inline constexpr std::string_view kWorkerArgument = "--worker";

// A worker's ends of its pipes.
struct WorkerPipes {
  Handle commands;  // read
  Handle results;   // written
  Handle shared;    // memory shared with the parent (SharedMemory::handle), if any
};

// How a worker ended: killed by a signal (POSIX), or the status it gave.
struct WorkerEnd {
  int signal = 0;
  int status = 0;
};

// "killed by signal 9 (Killed)" or "stopped with status 3".
std::string WorkerEndText(const WorkerEnd &end);

class Worker {
 public:
  Worker() = default;
  Worker(const Worker &) = delete;
  Worker &operator=(const Worker &) = delete;
  Worker(Worker &&other) noexcept;
  Worker &operator=(Worker &&other) noexcept;
  ~Worker();

  // Starts it: forked to run serve (which must not return), or afresh with
  // arguments and the handle of the memory it shares with this process.
  // False with errno set when it cannot be started.
  bool Start(const std::vector<std::string> &arguments, const std::function<void(WorkerPipes)> &serve,
             Handle shared);
  bool running() const { return process_ != kNoProcess; }
  Handle commands() const { return commands_; }
  Handle results() const { return results_; }
  // The bytes its commands pipe holds for certain: commands it has not read
  // beyond these would block the writer, while the worker may be blocked
  // writing a result to a reader so blocked.
  size_t commandRoom() const { return commandRoom_; }
  // Closes both pipes (a worker reading the end of its commands ends), sends
  // the signal when there is one (on Windows any signal ends it at once), and
  // waits for it to end.
  WorkerEnd Stop(int signal);

 private:
  static constexpr intptr_t kNoProcess = -1;
  intptr_t process_ = kNoProcess;
  Handle commands_;
  Handle results_;
  size_t commandRoom_ = 0;
};

// The signal a worker is stopped with when the run is given up.
int StopWorkerSignal();

// In a worker started afresh: its pipes and shared memory, from the three
// arguments after kWorkerArgument; false when they name no pipes.
bool WorkerPipesFrom(std::string_view commands, std::string_view results, std::string_view shared,
                     WorkerPipes &pipes);

// Waits until some of the handles (pipes from workers) have input or have
// been closed at the other end, and gives their places in ready. It may come
// back with none ready (a signal, or where the system can only look): the
// caller looks at what it waits for and waits again.
void WaitForInput(std::span<const Handle> handles, std::vector<size_t> &ready);

// The cores there are to run workers on.
unsigned CoreCount();

}  // namespace os
