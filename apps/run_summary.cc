/*
 * Tallies task results one at a time and formats the totals with the seconds elapsed since a start
 * time the caller supplies. A line longer than the 160-byte buffer is cut short.
 */
#include "run_summary.h"

#include <cstdio>

void RunSummary::Add(const TaskResult &result) {
  ++files_;
  changed_ += result.changed ? 1 : 0;
  failed_ += result.failed ? 1 : 0;
  bytes_ += result.bytes;
}

std::string RunSummary::Line(const std::string &changedWord, std::chrono::steady_clock::time_point started) const {
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
  char line[160];
  std::snprintf(line, sizeof line, "%zu files, %zu %s, %zu failed, %llu bytes, %.2f s", files_, changed_,
                changedWord.c_str(), failed_, static_cast<unsigned long long>(bytes_), seconds.count());
  return line;
}
