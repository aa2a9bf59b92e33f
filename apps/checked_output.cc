#include "checked_output.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr size_t kFlushSize = 1 << 16;
}

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

CheckedOutput::CheckedOutput(int fd) : fd_(fd) {
  // A closed descriptor is noticed before anything is done, and a size limit
  // gives EFBIG rather than killing the process.
  if (fcntl(fd_, F_GETFD) < 0) Fail(errno);
  signal(SIGXFSZ, SIG_IGN);
}

void CheckedOutput::Write(std::string_view bytes) {
  if (error_ != 0) return;
  // A large piece goes out as it is, not through a copy in the buffer.
  if (buffer_.size() + bytes.size() >= kFlushSize) {
    Flush();
    if (error_ == 0 && !WriteAllTo(fd_, bytes)) Fail(errno);
    return;
  }
  buffer_.append(bytes);
}

void CheckedOutput::Flush() {
  if (error_ == 0 && !WriteAllTo(fd_, buffer_)) Fail(errno);
  buffer_.clear();
}

bool CheckedOutput::Finish(std::string &reason) {
  Flush();
  if (error_ == 0 && close(fd_) != 0 && errno != EINTR) Fail(errno);
  if (error_ == 0) return true;
  reason = std::strerror(error_);
  return false;
}

void CheckedOutput::Fail(int error) {
  if (error_ == 0) error_ = error;
}
