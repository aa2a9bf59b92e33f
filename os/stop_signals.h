// StopSignals: while one lives, the requests to stop the program (SIGINT,
// SIGTERM and SIGHUP; on Windows Ctrl+C, Ctrl+Break and the console closing)
// are noted instead of acted on, so that a parallel run can wait for its
// workers (each removes its temporary files) before it goes. When it goes, the
// requests act again, and one noted meanwhile is taken as it would have been.
// Meanwhile a write to a worker gone fails (EPIPE) instead of ending the
// program. One at a time.
#pragma once

namespace os {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals &) = delete;
  StopSignals &operator=(const StopSignals &) = delete;

  // The request noted, as the signal a worker is stopped with; 0 for none.
  int noted() const;
  // In a forked worker: the requests act as they did before.
  void RestoreInWorker() const;
};

}  // namespace os
