/*
 * Allocates from the slab at the head of open_, mapping a new one when that list is empty, and
 * takes blocks back by pushing them on their own slab's free list. A slab is in open_ exactly
 * while it has a freed or uncarved block. Allocate and Free hold mutex_ around the private
 * helpers, which do not lock. In AddressSanitizer builds, blocks not handed out are poisoned.
 */
#include "block_pool.h"

#include <cstdint>
#include <new>

#include "os/memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define VORK_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORK_POOL_ASAN 1
#endif
#endif
#ifdef VORK_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(start, size) ASAN_POISON_MEMORY_REGION(start, size)
#define POOL_UNPOISON(start, size) ASAN_UNPOISON_MEMORY_REGION(start, size)
#else
// The casts to void keep the arguments used in builds without the sanitizer.
#define POOL_POISON(start, size) ((void)(start), (void)(size))
#define POOL_UNPOISON(start, size) ((void)(start), (void)(size))
#endif

namespace sim {
namespace {

// Slabs are aligned to their size, so a block finds its slab by its address.
constexpr size_t kSlabSize = os::kHugePageSize;
constexpr size_t kBlocksOffset = 64;  // the slab's header comes first

}  // namespace

struct BlockPool::Slab {
  Slab *prev = nullptr, *next = nullptr;          // in all_
  Slab *openPrev = nullptr, *openNext = nullptr;  // in open_, while open
  bool open = false;
  void *freed = nullptr;  // blocks given back, each holding the next one's address
  size_t used = 0;        // blocks in use
  size_t carved = 0;      // blocks handed out so far from the untouched rest
};

// The division rounds down: a 2 MB slab with 256-byte blocks holds (2097152 - 64) / 256 = 8191.
BlockPool::BlockPool(size_t blockSize)
    : blockSize_(blockSize), blocksPerSlab_((kSlabSize - kBlocksOffset) / blockSize) {
  static_assert(sizeof(Slab) <= kBlocksOffset);
}

BlockPool::~BlockPool() {
  while (all_) Release(all_);
}

size_t BlockPool::SlabCount() const {
  std::lock_guard lock(mutex_);
  return slabCount_;
}

// Links the slab into all_ only; Allocate opens it. A failed mapping throws before any list or
// count changes.
BlockPool::Slab *BlockPool::NewSlab() {
  void *mapped = os::MapAligned(kSlabSize);
  if (!mapped) throw std::bad_alloc();
  const auto aligned = reinterpret_cast<uintptr_t>(mapped);
  // The first slab serves small texts, for which 2 MB of memory would be waste.
  if (slabCount_ > 0) os::AdviseHugePages(reinterpret_cast<void *>(aligned), kSlabSize);
  auto *slab = new (reinterpret_cast<void *>(aligned)) Slab;
  POOL_POISON(reinterpret_cast<char *>(slab) + kBlocksOffset, kSlabSize - kBlocksOffset);
  slab->next = all_;
  if (all_) all_->prev = slab;
  all_ = slab;
  ++slabCount_;
  return slab;
}

void BlockPool::Unlink(Slab *&head, Slab *slab, bool open) {
  Slab *&prev = open ? slab->openPrev : slab->prev;
  Slab *&next = open ? slab->openNext : slab->next;
  if (prev) {
    (open ? prev->openNext : prev->next) = next;
  } else {
    head = next;
  }
  if (next) (open ? next->openPrev : next->prev) = prev;
  // prev and next are references, so this clears the slab's own links. Free depends on it: it sets
  // openNext when reopening a slab and expects openPrev to be null.
  prev = next = nullptr;
}

void BlockPool::Release(Slab *slab) {
  if (slab->open) Unlink(open_, slab, true);
  Unlink(all_, slab, false);
  if (spare_ == slab) spare_ = nullptr;
  --slabCount_;
  // Lifts the poison before unmapping, so a later mapping at these addresses does not inherit it.
  POOL_UNPOISON(slab, kSlabSize);
  os::Unmap(slab, kSlabSize);
}

void *BlockPool::Allocate() {
  std::lock_guard lock(mutex_);
  if (!open_) {
    Slab *slab = NewSlab();
    slab->open = true;
    open_ = slab;
  }
  Slab *slab = open_;
  char *block;
  if (slab->freed) {
    block = static_cast<char *>(slab->freed);
    // The link to the next freed block lies inside this block, so the poison must go before it is
    // read.
    POOL_UNPOISON(block, blockSize_);
    slab->freed = *reinterpret_cast<void **>(block);
  } else {
    block = reinterpret_cast<char *>(slab) + kBlocksOffset + slab->carved * blockSize_;
    ++slab->carved;
    POOL_UNPOISON(block, blockSize_);
  }
  // The slab is about to hold a used block, so it no longer counts as the empty one.
  if (slab == spare_) spare_ = nullptr;
  ++slab->used;
  if (!slab->freed && slab->carved == blocksPerSlab_) {
    Unlink(open_, slab, true);
    slab->open = false;
  }
  return block;
}

void BlockPool::Free(void *block) {
  if (!block) return;
  std::lock_guard lock(mutex_);
  // Clearing the low bits yields the slab: with 2 MB slabs, 0x654340 becomes 0x600000. The block
  // must therefore come from this pool.
  auto *slab = reinterpret_cast<Slab *>(reinterpret_cast<uintptr_t>(block) & ~(kSlabSize - 1));
  *static_cast<void **>(block) = slab->freed;
  slab->freed = block;
  POOL_POISON(block, blockSize_);
  // The slab was full until now; it goes to the front of open_, so the next Allocate uses it.
  if (!slab->open) {
    slab->openNext = open_;
    if (open_) open_->openPrev = slab;
    open_ = slab;
    slab->open = true;
  }
  if (--slab->used > 0) return;
  // spare_ cannot be this slab, since Allocate clears it on reuse; a second empty slab is
  // unmapped.
  if (spare_) {
    Release(slab);
  } else {
    spare_ = slab;
  }
}

}  // namespace sim
