#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace vork_app {
namespace {

constexpr int kStandardStreams = 3;
bool gClosed[kStandardStreams] = {};

}  // namespace

void GuardStandardStreams() {
  for (int fd = 0; fd < kStandardStreams; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    gClosed[fd] = true;
    // open gives the lowest free number: this one. Writes to it fail with
    // EBADF and reads with EISDIR, so the stream still fails loudly.
    (void)open("/", O_RDONLY | O_DIRECTORY);
  }
}

bool WasClosed(int fd) { return fd >= 0 && fd < kStandardStreams && gClosed[fd]; }

}  // namespace vork_app
