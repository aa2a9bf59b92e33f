#include "huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace sim {

void AdviseHugePages(void *start, size_t length) {
#ifdef MADV_HUGEPAGE
  const auto from = reinterpret_cast<uintptr_t>(start);
  const uintptr_t first = (from + kHugePageSize - 1) & ~(kHugePageSize - 1);
  const uintptr_t last = (from + length) & ~(kHugePageSize - 1);
  // A refusal (no huge pages configured) leaves ordinary pages.
  if (first < last) madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
  (void)start;
  (void)length;
#endif
}

}  // namespace sim
