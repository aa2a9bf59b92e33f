// RunInOrder where workers cannot be forked (Windows): every task runs in this
// process, one by one, so the output is the serial run's by construction.
#include "ordered_runner.h"

#include <thread>

unsigned CoreCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

std::string WorkerEnd(int waitStatus) { return "its worker stopped with status " + std::to_string(waitStatus); }

void RunInOrder(const OrderedTasks &tasks, unsigned) {
  for (size_t i = 0; i < tasks.count; ++i) {
    TaskResult result = tasks.run(i);
    if (!tasks.take(i, result)) return;
  }
}
