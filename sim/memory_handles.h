// HandleTable: the host's memory handles: 16-bit sizes and handles (0 = none),
// lock counts, and the checks a test relies on. A total limit makes "no memory"
// reachable, a failing request can be planted, and misuse (an unknown or freed
// handle, a pointer of an unlocked handle, an unlock without a lock, a free or
// resize of a locked handle) is recorded as a fault instead of taking the host
// down.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/kit_types.h"

namespace sim {

class HandleTable {
 public:
  HandleTable();

  // the kit's operations, as the library calls them
  MemHandle Alloc(uint16_t size);
  void Free(MemHandle h);
  // Gives 1 on success, 0 on failure (the handle then keeps its old block).
  // The block always moves, so a pointer kept across a resize is caught.
  int16_t Resize(MemHandle h, uint16_t size);
  void Lock(MemHandle h);
  // The block's address; for an unknown handle a scratch block, and a fault.
  void *Ptr(MemHandle h);
  void Unlock(MemHandle h);

  // Blocks the host allocates for itself (character parameters): outside the
  // limit and the planted failures; 0 only when every handle is taken.
  MemHandle AllocForHost(std::string_view bytes);
  void FreeForHost(MemHandle h);

  // Total bytes the library's live blocks may hold; none = unlimited (the default).
  void SetLimit(std::optional<uint32_t> bytes) { limit_ = bytes; }
  std::optional<uint32_t> limit() const { return limit_; }
  // The n-th request from now (1 = the next) fails; Alloc and Resize count as
  // requests. 0 clears it.
  void FailRequest(uint32_t n) { failIn_ = n; }
  uint32_t requestCount() const { return requests_; }

  bool IsLive(MemHandle h) const;
  uint16_t SizeOf(MemHandle h) const;
  int LockCount(MemHandle h) const;
  std::string_view Bytes(MemHandle h) const;
  // The library's live blocks (host blocks not counted) and their bytes.
  size_t LiveCount() const;
  uint32_t LiveBytes() const { return liveBytes_; }

  // Called at each free of a library block, before it goes: a test sees
  // what else the library has done by then.
  void SetFreeWatcher(std::function<void(MemHandle)> watcher) { freeWatcher_ = std::move(watcher); }

  // Every misuse seen, as a lower-case message ("free of unknown handle 7").
  const std::vector<std::string> &faults() const { return faults_; }
  void ClearFaults() { faults_.clear(); }

 private:
  struct Block {
    std::vector<char> bytes;
    int locks = 0;
    bool host = false;
  };
  bool TakeRequest(uint32_t addedBytes);
  // Every handle value is live.
  bool Full() const;
  MemHandle NextHandle();
  Block *FindLive(MemHandle h, const char *operation);
  void Fault(std::string message);

  std::map<MemHandle, Block> blocks_;
  MemHandle next_ = 1;
  std::optional<uint32_t> limit_;
  uint32_t liveBytes_ = 0;
  uint32_t requests_ = 0;
  uint32_t failIn_ = 0;
  std::vector<std::string> faults_;
  std::vector<char> scratch_;
  std::function<void(MemHandle)> freeWatcher_;
};

}  // namespace sim
