/*
 * Reads a descriptor to its end in 64 KiB blocks, and standard input through the same loop once it
 * is known not to have been closed at start.
 */
#include "standard_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "standard_streams.h"

namespace vork_app {

bool ReadToEnd(int fd, std::string &text, std::string &error) {
  constexpr size_t kBlockSize = 1 << 16;
  char block[kBlockSize];
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      // A signal interrupted the read before any byte arrived, so nothing is lost by repeating it.
      if (errno == EINTR) continue;
      // Blocks read before the error stay in text.
      error = std::strerror(errno);
      return false;
    }
    text.append(block, static_cast<size_t>(got));
  }
}

bool ReadStandardInput(std::string &text, std::string &error) {
  if (WasClosed(STDIN_FILENO)) {
    error = kClosedInputReason;
    return false;
  }
  return ReadToEnd(STDIN_FILENO, text, error);
}

}  // namespace vork_app
