#include "os/memory.h"

#include <windows.h>

#include <cstdint>

namespace os {
namespace {

constexpr int kPlacingTries = 16;

}  // namespace

void *MapAligned(size_t size) {
  // Windows cannot give back part of a reservation: twice the size is
  // reserved to find an aligned place, let go, and the place taken alone
  // (another thread may take it first, hence a few tries).
  for (int i = 0; i < kPlacingTries; ++i) {
    void *probe = VirtualAlloc(nullptr, 2 * size, MEM_RESERVE, PAGE_NOACCESS);
    if (!probe) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(probe);
    const uintptr_t aligned = (start + size - 1) & ~(size - 1);
    VirtualFree(probe, 0, MEM_RELEASE);
    if (void *block = VirtualAlloc(reinterpret_cast<void *>(aligned), size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
      return block;
  }
  return nullptr;
}

void Unmap(void *start, size_t) { VirtualFree(start, 0, MEM_RELEASE); }

// Large pages on Windows need a privilege users lack; ordinary pages serve.
void AdviseHugePages(void *, size_t) {}

}  // namespace os
