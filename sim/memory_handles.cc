#include "memory_handles.h"

#include <algorithm>
#include <limits>

namespace sim {
namespace {
// 65536 bytes, so every 16-bit offset from the scratch address stays inside the block.
constexpr size_t kScratchSize = std::numeric_limits<uint16_t>::max() + 1;
}

HandleTable::HandleTable() : scratch_(kScratchSize) {}

void HandleTable::Fault(std::string message) { faults_.push_back(std::move(message)); }

bool HandleTable::TakeRequest(uint32_t addedBytes) {
  ++requests_;
  // Counts down to the planted failure: 3 lets two requests pass and fails the third. Reaching 0
  // also disarms it.
  if (failIn_ != 0 && --failIn_ == 0) return false;
  // Reaching the limit exactly is allowed: with 60 bytes live and a limit of 100, 40 more pass and
  // 41 fail.
  if (limit_ && liveBytes_ + addedBytes > *limit_) return false;
  return true;
}

bool HandleTable::Full() const { return blocks_.size() >= std::numeric_limits<MemHandle>::max(); }

MemHandle HandleTable::NextHandle() {
  // Handles run on and wrap, skipping 0 and live ones, so a freed handle is not
  // handed out again soon and its later use shows as a fault. Callers check Full
  // first: with every handle live this would never end.
  for (;;) {
    const MemHandle h = next_++;
    if (next_ == 0) next_ = 1;
    if (h != 0 && !blocks_.count(h)) return h;
  }
}

MemHandle HandleTable::Alloc(uint16_t size) {
  if (!TakeRequest(size)) return 0;
  if (Full()) return 0;
  const MemHandle h = NextHandle();
  blocks_[h].bytes.resize(size);
  liveBytes_ += size;
  return h;
}

HandleTable::Block *HandleTable::FindLive(MemHandle h, const char *operation) {
  auto it = blocks_.find(h);
  if (it == blocks_.end()) {
    Fault(std::string(operation) + " of unknown handle " + std::to_string(h));
    return nullptr;
  }
  return &it->second;
}

void HandleTable::Free(MemHandle h) {
  Block *b = FindLive(h, "free");
  if (!b) return;
  if (b->host) {
    Fault("free of the host's handle " + std::to_string(h));
    return;
  }
  if (b->locks != 0) Fault("free of locked handle " + std::to_string(h));
  if (freeWatcher_) freeWatcher_(h);
  liveBytes_ -= static_cast<uint32_t>(b->bytes.size());
  blocks_.erase(h);
}

int16_t HandleTable::Resize(MemHandle h, uint16_t size) {
  Block *b = FindLive(h, "resize");
  if (!b) return 0;
  // Done all the same; the block moves, so the library's pointer goes stale.
  if (b->locks != 0) Fault("resize of locked handle " + std::to_string(h));
  const uint32_t old = static_cast<uint32_t>(b->bytes.size());
  // Only growth is charged against the limit: 10 to 30 bytes asks for 20, a shrink for 0. A shrink
  // still counts as a request and can meet the planted failure.
  if (!TakeRequest(size > old ? size - old : 0)) return 0;
  // The copy is built while the old block still exists, so the two addresses differ; resizing in
  // place could keep the old one. Added bytes are zero.
  std::vector<char> moved(b->bytes.begin(), b->bytes.begin() + std::min<uint32_t>(old, size));
  moved.resize(size);
  b->bytes.swap(moved);
  if (!b->host) liveBytes_ = liveBytes_ - old + size;
  return 1;
}

void HandleTable::Lock(MemHandle h) {
  if (Block *b = FindLive(h, "lock")) ++b->locks;
}

void *HandleTable::Ptr(MemHandle h) {
  Block *b = FindLive(h, "pointer");
  if (!b) return scratch_.data();
  // The block's real address is still given after this fault.
  if (b->locks == 0) Fault("pointer of unlocked handle " + std::to_string(h));
  // A block of size 0 still has an address.
  return b->bytes.empty() ? scratch_.data() : b->bytes.data();
}

void HandleTable::Unlock(MemHandle h) {
  Block *b = FindLive(h, "unlock");
  if (!b) return;
  if (b->locks == 0) {
    Fault("unlock of unlocked handle " + std::to_string(h));
    return;
  }
  --b->locks;
}

MemHandle HandleTable::AllocForHost(std::string_view bytes) {
  if (Full()) return 0;
  const MemHandle h = NextHandle();
  Block &b = blocks_[h];
  b.bytes.assign(bytes.begin(), bytes.end());
  b.host = true;
  return h;
}

void HandleTable::FreeForHost(MemHandle h) {
  auto it = blocks_.find(h);
  if (it == blocks_.end()) {
    Fault("the library freed the host's handle " + std::to_string(h));
    return;
  }
  if (it->second.locks != 0) Fault("host handle " + std::to_string(h) + " left locked");
  blocks_.erase(it);
}

bool HandleTable::IsLive(MemHandle h) const { return blocks_.count(h) != 0; }

uint16_t HandleTable::SizeOf(MemHandle h) const {
  auto it = blocks_.find(h);
  return it == blocks_.end() ? 0 : static_cast<uint16_t>(it->second.bytes.size());
}

int HandleTable::LockCount(MemHandle h) const {
  auto it = blocks_.find(h);
  return it == blocks_.end() ? 0 : it->second.locks;
}

// The view points into the block itself, so it is good only until the handle is resized or freed.
std::string_view HandleTable::Bytes(MemHandle h) const {
  auto it = blocks_.find(h);
  if (it == blocks_.end()) return {};
  return std::string_view(it->second.bytes.data(), it->second.bytes.size());
}

size_t HandleTable::LiveCount() const {
  size_t n = 0;
  for (const auto &[h, b] : blocks_) n += b.host ? 0 : 1;
  return n;
}

}  // namespace sim
