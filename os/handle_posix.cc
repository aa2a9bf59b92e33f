/*
 * Reads, writes and checks descriptors, taking up calls again that a signal interrupted. Both
 * WriteAll forms loop until everything is written, since the system may take only part, whereas
 * ReadSome returns after one successful read, however short. A handle is a bare number here, so
 * after Close the same value may name another file.
 */
#include "os/handle.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace os {
namespace {

int Fd(Handle handle) { return static_cast<int>(handle.native()); }

}  // namespace

Handle StandardInput() { return Handle(STDIN_FILENO); }
Handle StandardOutput() { return Handle(STDOUT_FILENO); }
Handle StandardError() { return Handle(STDERR_FILENO); }

// Order matters: with 0 and 1 both closed, starting at 1 would fill 0 and leave 1 closed.
bool PlugIfClosed(Handle standardStream) {
  if (IsOpen(standardStream)) return false;
  // open gives the lowest free number: this one. Writes to it fail with
  // EBADF and reads with EISDIR.
  (void)open("/", O_RDONLY | O_DIRECTORY);
  return true;
}

bool IsOpen(Handle handle) { return handle.valid() && fcntl(Fd(handle), F_GETFD) != -1; }

bool IsTerminal(Handle handle) { return handle.valid() && isatty(Fd(handle)) != 0; }

ptrdiff_t ReadSome(Handle handle, char *to, size_t size) {
  ssize_t got;
  do {
    got = read(Fd(handle), to, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

bool WriteAll(Handle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(Fd(handle), bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write of 0 sets no errno, and trying again could loop forever.
      if (wrote == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

bool WriteAll(Handle handle, std::string_view first, std::string_view second) {
  // writev only reads through these pointers; iovec just has no const form.
  iovec parts[2] = {{const_cast<char *>(first.data()), first.size()},
                    {const_cast<char *>(second.data()), second.size()}};
  size_t left = first.size() + second.size();
  int at = 0;
  while (left > 0) {
    const ssize_t put = writev(Fd(handle), parts + at, 2 - at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    left -= static_cast<size_t>(put);
    // Moves past what was taken: with parts of 3 and 5 bytes and 4 written, the first is done and
    // the second goes on from its second byte. An empty first part is skipped the same way.
    for (size_t done = static_cast<size_t>(put); done > 0 && at < 2;) {
      const size_t taken = std::min(done, parts[at].iov_len);
      parts[at].iov_base = static_cast<char *>(parts[at].iov_base) + taken;
      parts[at].iov_len -= taken;
      done -= taken;
      if (parts[at].iov_len == 0) ++at;
    }
  }
  return true;
}

bool InputReady(Handle handle) {
  pollfd ready{Fd(handle), POLLIN, 0};
  // The zero timeout makes poll return at once.
  return poll(&ready, 1, 0) > 0;
}

// On Linux the descriptor is gone even after EINTR, so closing again could hit a file opened
// meanwhile.
bool Close(Handle handle) { return close(Fd(handle)) == 0 || errno == EINTR; }

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace os
