#include "os/shared_memory.h"

#include <sys/mman.h>

namespace os {

SharedMemory::~SharedMemory() {
  if (data_) munmap(data_, size_);
}

bool SharedMemory::Create(size_t size) {
  // Pages are taken as they are first written: a large area costs what is used.
  void *mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return false;
  data_ = static_cast<char *>(mapped);
  size_ = size;
  return true;
}

// Forked workers inherit the mapping: there is nothing to open.
bool SharedMemory::Open(Handle, size_t) { return false; }

}  // namespace os
