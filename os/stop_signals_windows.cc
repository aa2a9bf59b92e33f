#include "os/stop_signals.h"

#include <windows.h>

#include <atomic>

namespace os {
namespace {

// The console's events come on a thread of their own.
std::atomic<int> gNoted{0};

BOOL WINAPI Note(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      gNoted = static_cast<int>(STATUS_CONTROL_C_EXIT);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

StopSignals::StopSignals() {
  gNoted = 0;
  SetConsoleCtrlHandler(Note, TRUE);
}

StopSignals::~StopSignals() {
  SetConsoleCtrlHandler(Note, FALSE);
  if (gNoted != 0) ExitProcess(static_cast<UINT>(gNoted.load()));
}

int StopSignals::noted() const { return gNoted; }

// Workers start afresh on Windows: nothing of this process's is theirs.
void StopSignals::RestoreInWorker() const {}

}  // namespace os
