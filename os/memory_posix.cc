#include "os/memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace os {

void *MapAligned(size_t size) {
  // Twice the size mapped, then cut down to the aligned part.
  void *mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + size - 1) & ~(size - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  if (const uintptr_t end = start + 2 * size; end > aligned + size)
    munmap(reinterpret_cast<void *>(aligned + size), end - aligned - size);
  return reinterpret_cast<void *>(aligned);
}

void Unmap(void *start, size_t size) { munmap(start, size); }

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

}  // namespace os
