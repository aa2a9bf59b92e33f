// LockedBlock: a host memory block allocated and locked for one command, then
// unlocked and freed when the command's scope ends. data() is null when the
// host had no memory. LockedHandle: a block the library keeps, locked for one
// scope; data() is null when the host gives no address.
#pragma once

#include <cstdint>

#include "host/host.h"

// Room left after a block's bytes for a terminator the host may write after
// the bytes it copies.
inline constexpr uint16_t kCopyTerminatorRoom = 16;

class LockedBlock {
 public:
  explicit LockedBlock(uint16_t size) : handle_(HostAllocHandle(size)) {
    if (handle_ == 0) return;
    HostLockHandle(handle_);
    data_ = static_cast<char *>(HostHandlePtr(handle_));
  }
  ~LockedBlock() {
    if (handle_ == 0) return;
    HostUnlockHandle(handle_);
    HostFreeHandle(handle_);
  }
  LockedBlock(const LockedBlock &) = delete;
  LockedBlock &operator=(const LockedBlock &) = delete;

  char *data() const { return data_; }

 private:
  MemHandle handle_;
  char *data_ = nullptr;
};

class LockedHandle {
 public:
  explicit LockedHandle(MemHandle handle) : handle_(handle) {
    HostLockHandle(handle_);
    data_ = static_cast<char *>(HostHandlePtr(handle_));
  }
  ~LockedHandle() { HostUnlockHandle(handle_); }
  LockedHandle(const LockedHandle &) = delete;
  LockedHandle &operator=(const LockedHandle &) = delete;

  char *data() const { return data_; }

 private:
  MemHandle handle_;
  char *data_ = nullptr;
};
