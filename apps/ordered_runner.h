// RunInOrder: a batch command's tasks (one a file) on several processes, their
// output handed on in task order, so a parallel run prints exactly what a
// serial one does. With one job the tasks run in this process, one by one.
//
// Workers (os/worker.h) are forked from this process once it has set up what
// the tasks need (the library loaded in its Host: one Host a process), or,
// where the system cannot fork, started afresh in a worker role that sets the
// same up from the command line (worker_roles.h). Either way a worker is given
// each task as its description, runs it as this process would, and sends the
// result back. They die with this process. The large tasks are given out
// first (task_order.h); small ones that follow each other go to a worker
// together, and more before it is through with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/worker.h"

struct TaskResult {
  std::string out;  // for standard output
  std::string err;  // messages for standard error
  int status = 0;   // the task's exit status
  bool changed = false;
  bool failed = false;
  uint64_t bytes = 0;  // bytes the task read
  // Where a worker's output is, when it is not in out: memory shared with the
  // worker, until the result is taken.
  std::optional<std::string_view> shared;

  std::string_view Output() const { return shared ? *shared : std::string_view(out); }
};

// Runs task index from its description.
using TaskRunner = std::function<TaskResult(size_t index, std::string_view description)>;

struct OrderedTasks {
  size_t count = 0;
  // Task i as a worker is given it: all one started afresh needs (a path, the
  // settings).
  std::function<std::string(size_t index)> describe;
  // Runs a task; in a worker, when there is more than one job.
  TaskRunner run;
  // Takes task i's result, in order, in this process; false stops the run
  // (the results still to come are dropped).
  std::function<bool(size_t index, TaskResult &result)> take;
  // The result of task i whose worker ended before it reported.
  std::function<TaskResult(size_t index, const os::WorkerEnd &end)> lost;
  // The bytes task i reads, when known: the order tasks are given out in.
  std::function<uint64_t(size_t index)> weight;
  // What a worker started afresh is started with: its role (worker_roles.h),
  // then the arguments the role makes run from.
  std::vector<std::string> workerArguments;
};

void RunInOrder(const OrderedTasks &tasks, unsigned jobs);

// A worker's part: runs the tasks its commands give until they end, and sends
// each result back. The status the worker ends with.
int ServeTasks(const TaskRunner &run, os::WorkerPipes pipes);

// How a lost worker ended, for a message: "its worker was killed by signal 9 (Killed)".
std::string WorkerEnd(const os::WorkerEnd &end);
