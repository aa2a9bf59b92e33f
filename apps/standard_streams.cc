/*
 * Records once which of the three standard streams were closed, and answers from that record
 * afterwards. Until GuardStandardStreams has run, WasClosed gives false for every handle.
 */
#include "standard_streams.h"

#include <array>

namespace vork_app {
namespace {

struct Guarded {
  os::Handle stream;
  bool closed = false;
};

std::array<Guarded, 3> gStreams;

}  // namespace

void GuardStandardStreams() {
  gStreams = {Guarded{os::StandardInput()}, Guarded{os::StandardOutput()}, Guarded{os::StandardError()}};
  for (Guarded &guarded : gStreams) guarded.closed = os::PlugIfClosed(guarded.stream);
}

bool WasClosed(os::Handle stream) {
  for (const Guarded &guarded : gStreams) {
    if (guarded.stream == stream) return guarded.closed;
  }
  return false;
}

}  // namespace vork_app
