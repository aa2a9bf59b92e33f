/*
 * Sorts the tasks once at construction, then hands them out through two cursors, one over the
 * sorted order and one over the plain indexes. Both skip tasks marked in given_. Peek only names a
 * task: until Give marks it, the next Peek can name it again.
 */
#include "task_order.h"

#include <algorithm>
#include <numeric>

namespace {
// A task is large when it reads more than an eighth of a worker's share of
// the whole: one smaller, started last, lengthens the run by an eighth at most.
constexpr uint64_t kLargeShare = 8;
}  // namespace

TaskOrder::TaskOrder(size_t count, const std::function<uint64_t(size_t)> &weight, size_t workers)
    : weights_(count, 0), order_(count), rank_(count), given_(count, false) {
  if (weight) {
    for (size_t i = 0; i < count; ++i) weights_[i] = weight(i);
  }
  const uint64_t total = std::accumulate(weights_.begin(), weights_.end(), uint64_t{0});
  // With 800 bytes in all and 4 workers, this is 800 / 32 = 25, so tasks above 25 bytes are large.
  const uint64_t large = total / (kLargeShare * std::max<size_t>(workers, 1));
  std::iota(order_.begin(), order_.end(), size_t{0});
  const auto first = [&](size_t a, size_t b) {
    const bool aLarge = weights_[a] > large, bLarge = weights_[b] > large;
    if (aLarge != bLarge) return aLarge;
    // Two small tasks compare as equal, so the stable sort leaves them in index order.
    return aLarge && weights_[a] > weights_[b];
  };
  std::stable_sort(order_.begin(), order_.end(), first);
  for (size_t k = 0; k < count; ++k) rank_[order_[k]] = k;
}

std::optional<size_t> TaskOrder::Peek(uint64_t heldBytes) {
  const std::optional<size_t> earliest = Earliest();
  // Past this point some task is still to give, so the scan below ends inside order_ without a
  // bounds check.
  if (!earliest || heldBytes > kHeldLimit) return earliest;
  while (given_[order_[nextInOrder_]]) ++nextInOrder_;
  return order_[nextInOrder_];
}

std::optional<size_t> TaskOrder::Earliest() {
  while (nextByIndex_ < given_.size() && given_[nextByIndex_]) ++nextByIndex_;
  if (nextByIndex_ == given_.size()) return std::nullopt;
  return nextByIndex_;
}

void TaskOrder::Give(size_t index) { given_[index] = true; }

void TaskOrder::GiveBack(size_t index) {
  given_[index] = false;
  // Both cursors may have moved past this task; unless they step back, it would not be found
  // again.
  nextByIndex_ = std::min(nextByIndex_, index);
  nextInOrder_ = std::min(nextInOrder_, rank_[index]);
}
