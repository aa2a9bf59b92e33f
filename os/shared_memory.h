// SharedMemory: bytes this process and its workers see alike. Made here before
// a worker starts: a forked worker has it at the same address already, one
// started afresh opens it by the handle it is given (os/worker.h).
#pragma once

#include <cstddef>

#include "os/handle.h"

namespace os {

class SharedMemory {
 public:
  SharedMemory() = default;
  ~SharedMemory();
  SharedMemory(const SharedMemory &) = delete;
  SharedMemory &operator=(const SharedMemory &) = delete;

  // size bytes, zeroed; false with errno set when the system refuses.
  bool Create(size_t size);
  // In a worker started afresh: the bytes its parent made, by their handle.
  bool Open(Handle handle, size_t size);
  char *data() const { return data_; }
  size_t size() const { return size_; }
  // What a worker started afresh opens it by; none where workers are forked.
  Handle handle() const { return handle_; }

 private:
  char *data_ = nullptr;
  size_t size_ = 0;
  Handle handle_;
};

}  // namespace os
