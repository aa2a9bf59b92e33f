// TaskOrder: which task a parallel run gives out next. The tasks in order, so
// that results go out (and the progress line moves) as the run goes, except
// that the large ones (by the bytes each reads) go first, largest first: one
// started late would leave the run waiting on it alone at the end while the
// other workers idle. While the results held back for an earlier task are
// more than a bound, the earliest task not yet given goes next, so that those
// results can go out before more pile up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TaskOrder {
 public:
  // Results held back beyond this many bytes: the earliest task goes first.
  static constexpr uint64_t kHeldLimit = 64 << 20;

  // weight(i): what task i reads; unset, all weigh the same and go in order.
  TaskOrder(size_t count, const std::function<uint64_t(size_t)> &weight, size_t workers);

  // The task to give next while heldBytes of results wait; none when every
  // task has been given.
  std::optional<size_t> Peek(uint64_t heldBytes);
  // The earliest task not yet given.
  std::optional<size_t> Earliest();
  // Task i is given (the one Peek named).
  void Give(size_t index);
  // Task i was given to a worker that ended before starting it.
  void GiveBack(size_t index);
  uint64_t weight(size_t index) const { return weights_[index]; }

 private:
  std::vector<uint64_t> weights_;
  std::vector<size_t> order_;  // the task indexes in the order they go
  std::vector<size_t> rank_;   // each index's place in order_
  std::vector<bool> given_;
  size_t nextInOrder_ = 0;  // no task before it in order_ is still to give
  size_t nextByIndex_ = 0;  // no task before it is still to give
};
