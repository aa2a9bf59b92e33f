// LockedHandle: a host memory block locked for one scope, then unlocked; data()
// is null when the handle is 0 or the host gives no address. LockedBlock: a
// block allocated and locked for one command, then unlocked and freed when the
// command's scope ends; data() is null when the host had no memory.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace vorkdemo {

// Room left after a block's bytes for a terminator the host may write after
// the bytes it copies.
inline constexpr uint16_t kCopyTerminatorRoom = 16;

class LockedHandle {
 public:
  explicit LockedHandle(MemHandle handle) : handle_(handle) {
    if (handle_ == 0) return;
    HostLockHandle(handle_);
    data_ = static_cast<char *>(HostHandlePtr(handle_));
  }
  ~LockedHandle() {
    if (handle_ != 0) HostUnlockHandle(handle_);
  }
  LockedHandle(const LockedHandle &) = delete;
  LockedHandle &operator=(const LockedHandle &) = delete;

  char *data() const { return data_; }

 private:
  MemHandle handle_;
  char *data_ = nullptr;
};

class LockedBlock {
 public:
  explicit LockedBlock(uint16_t size) : allocation_{HostAllocHandle(size)}, lock_(allocation_.handle) {}

  char *data() const { return lock_.data(); }

 private:
  struct Allocation {
    MemHandle handle;
    ~Allocation() {
      if (handle != 0) HostFreeHandle(handle);
    }
  };
  // Members go in reverse order: the block is unlocked before it is freed.
  Allocation allocation_;
  LockedHandle lock_;
};

}  // namespace vorkdemo
