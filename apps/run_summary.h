// RunSummary: the closing line of a batch run over several files, as counted
// from its tasks' results: "12 files, 3 changed, 1 failed, 45678 bytes, 0.42 s".
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ordered_runner.h"

class RunSummary {
 public:
  void Add(const TaskResult &result);
  size_t changed() const { return changed_; }
  size_t failed() const { return failed_; }
  // changedWord: what the changed files were ("changed", "to change").
  std::string Line(const std::string &changedWord, std::chrono::steady_clock::time_point started) const;

 private:
  size_t files_ = 0;
  size_t changed_ = 0;
  size_t failed_ = 0;
  uint64_t bytes_ = 0;
};
