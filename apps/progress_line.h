// ProgressLine: how far a run over files has got, on one line of standard
// error, only when that is a terminal and the run takes longer than a moment.
// Only the process that made it draws: parallel workers stay silent.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "os/process.h"

class ProgressLine {
 public:
  // A worker started afresh draws nothing: its line is its parent's.
  static constexpr bool kSilent = false;
  ProgressLine(std::string command, size_t fileCount, bool mayDraw = true);
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine &) = delete;
  ProgressLine &operator=(const ProgressLine &) = delete;

  // File index (from 0) is under way.
  void Start(size_t index, const std::string &name);
  // The file in hand is this far through (0 to 1).
  void Update(double fraction);
  // Takes the line away, before a message or at the end.
  void Clear();

 private:
  bool Drawing() const;

  std::string command_;
  size_t fileCount_;
  bool shown_;
  os::ProcessId owner_;
  bool drawn_ = false;
  size_t index_ = 0;
  std::string name_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDrawn_{};
};
