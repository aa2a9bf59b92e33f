// RunInOrder: a batch command's tasks (one a file) on several processes, their
// output handed on in task order, so a parallel run prints exactly what a
// serial one does. With one job the tasks run in this process, one by one.
//
// Workers are forked from this process once it has set up what the tasks need
// (the library loaded in its Host: one Host a process), take task numbers over
// a pipe and send each task's result back. They die with this process. The
// large tasks are given out first (task_order.h); small ones that follow each
// other go to a worker together, and more before it is through with them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct TaskResult {
  std::string out;  // for standard output
  std::string err;  // messages for standard error
  int status = 0;   // the task's exit status
  bool changed = false;
  bool failed = false;
  uint64_t bytes = 0;  // bytes the task read
};

struct OrderedTasks {
  size_t count = 0;
  // Runs task i; in a worker, when there is more than one job.
  std::function<TaskResult(size_t index)> run;
  // Takes task i's result, in order, in this process; false stops the run
  // (the results still to come are dropped).
  std::function<bool(size_t index, TaskResult &result)> take;
  // The result of task i whose worker died (how it ended, as wait gives it).
  std::function<TaskResult(size_t index, int waitStatus)> lost;
  // The bytes task i reads, when known: the order tasks are given out in.
  std::function<uint64_t(size_t index)> weight;
};

// The jobs "one a core" means.
unsigned CoreCount();

void RunInOrder(const OrderedTasks &tasks, unsigned jobs);

// How a lost worker ended, for a message: "its worker was killed by signal 9 (Killed)".
std::string WorkerEnd(int waitStatus);
