// CheckedOutput: a command's standard output, written so that no failure goes
// unnoticed: every write is checked (a full disk, a closed descriptor, a size
// limit), and so is the final flush and close. The first failure is kept; later
// writes are dropped, and Finish reports it.
#pragma once

#include <string>
#include <string_view>

#include "os/handle.h"

class CheckedOutput {
 public:
  explicit CheckedOutput(os::Handle handle);
  CheckedOutput(const CheckedOutput &) = delete;
  CheckedOutput &operator=(const CheckedOutput &) = delete;

  void Write(std::string_view bytes);
  // Writes what is buffered now (before a message on standard error, say).
  void Flush();
  // A write failed: what follows is dropped.
  bool failed() const { return error_ != 0; }
  // Flushes and closes; false with the reason of the first failure.
  bool Finish(std::string &reason);

 private:
  void Fail(int error);

  os::Handle handle_;
  std::string buffer_;
  int error_ = 0;
};
