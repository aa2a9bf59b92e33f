#include "result_area.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// The area begins with the mark up to which the parent has given bytes back,
// on a line of its own; the ring follows.
constexpr size_t kHeaderSize = 64;

std::atomic_ref<uint64_t> GivenBack(char *area) { return std::atomic_ref<uint64_t>(*reinterpret_cast<uint64_t *>(area)); }

}  // namespace

char *ResultArea::ring() const { return memory_.data() + kHeaderSize; }
uint64_t ResultArea::ringSize() const { return memory_.size() - kHeaderSize; }

bool ResultArea::Place(std::string_view bytes, uint64_t &offset, uint64_t &mark) {
  if (!memory_.data() || bytes.empty() || bytes.size() > ringSize()) return false;
  const uint64_t free = ringSize() - (used_ - GivenBack(memory_.data()).load(std::memory_order_acquire));
  const uint64_t at = used_ % ringSize();
  // An output is never cut in two: one that would run past the end starts again at the start.
  const uint64_t skipped = at + bytes.size() > ringSize() ? ringSize() - at : 0;
  if (skipped + bytes.size() > free) return false;
  offset = skipped ? 0 : at;
  std::memcpy(ring() + offset, bytes.data(), bytes.size());
  used_ += skipped + bytes.size();
  mark = used_;
  return true;
}

std::string_view ResultArea::Take(uint64_t offset, uint64_t size, uint64_t mark) {
  if (offset > ringSize() || size > ringSize() - offset) return {};
  placed_.push_back({mark});
  return {ring() + offset, size};
}

void ResultArea::GiveBack(uint64_t mark) {
  const auto it = std::find_if(placed_.begin(), placed_.end(), [mark](const Placed &p) { return p.mark == mark; });
  if (it == placed_.end()) return;
  it->given = true;
  uint64_t upTo = 0;
  while (!placed_.empty() && placed_.front().given) {
    upTo = placed_.front().mark;
    placed_.pop_front();
  }
  if (upTo != 0) GivenBack(memory_.data()).store(upTo, std::memory_order_release);
}
