#include "os/stop_signals.h"

#include <signal.h>

#include <iterator>

namespace os {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPrevious[std::size(kStopSignals)];
struct sigaction gPreviousPipe;
volatile sig_atomic_t gNoted = 0;

void Note(int signal) { gNoted = signal; }

}  // namespace

StopSignals::StopSignals() {
  gNoted = 0;
  struct sigaction note {};
  note.sa_handler = Note;
  sigemptyset(&note.sa_mask);
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], nullptr, &gPrevious[i]);
    // An ignored signal stays ignored, here and in the workers.
    if (gPrevious[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &note, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &gPreviousPipe);
}

StopSignals::~StopSignals() {
  RestoreInWorker();
  sigaction(SIGPIPE, &gPreviousPipe, nullptr);
  if (gNoted != 0) raise(gNoted);
}

int StopSignals::noted() const { return gNoted; }

void StopSignals::RestoreInWorker() const {
  for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &gPrevious[i], nullptr);
}

}  // namespace os
