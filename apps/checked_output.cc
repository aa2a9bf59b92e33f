#include "checked_output.h"

#include <cerrno>

#include "os/signals.h"

namespace {
constexpr size_t kFlushSize = 1 << 16;
}

CheckedOutput::CheckedOutput(os::Handle handle) : handle_(handle) {
  // A closed stream is noticed before anything is done, and a size limit
  // gives EFBIG rather than killing the process.
  if (!os::IsOpen(handle_)) Fail(EBADF);
  os::IgnoreFileSizeLimit();
}

void CheckedOutput::Write(std::string_view bytes) {
  if (error_ != 0) return;
  // A large piece goes out as it is, not through a copy in the buffer.
  if (buffer_.size() + bytes.size() >= kFlushSize) {
    Flush();
    if (error_ == 0 && !os::WriteAll(handle_, bytes)) Fail(errno);
    return;
  }
  buffer_.append(bytes);
}

void CheckedOutput::Flush() {
  if (error_ == 0 && !os::WriteAll(handle_, buffer_)) Fail(errno);
  buffer_.clear();
}

bool CheckedOutput::Finish(std::string &reason) {
  Flush();
  if (error_ == 0 && !os::Close(handle_)) Fail(errno);
  if (error_ == 0) return true;
  reason = os::ErrorText(error_);
  return false;
}

void CheckedOutput::Fail(int error) {
  if (error_ == 0) error_ = error;
}
