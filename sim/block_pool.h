// BlockPool: blocks of one size carved from 2 MB slabs, for the text buffer's
// tree nodes. A text of many megabytes takes thousands of nodes; from slabs they
// cost no allocator call each, lie side by side, and every slab after the first
// asks for huge pages, so filling it takes one page fault rather than 512. A
// slab goes back to the system once none of its blocks is in use (one empty
// slab is kept, so a run of allocations and frees at a slab's edge does not
// map and unmap it each time).
//
// Locked: one pool serves every text of the process, on whatever thread.
#pragma once

#include <cstddef>
#include <mutex>

namespace sim {

class BlockPool {
 public:
  // blockSize: a multiple of the alignment blocks need (16 bytes), at most a
  // quarter of a slab.
  explicit BlockPool(size_t blockSize);
  // Gives every slab back; no block may be in use any more.
  ~BlockPool();
  BlockPool(const BlockPool &) = delete;
  BlockPool &operator=(const BlockPool &) = delete;

  // A block of blockSize bytes, uninitialised; std::bad_alloc when no slab can
  // be had.
  void *Allocate();
  void Free(void *block);

  size_t SlabCount() const;

 private:
  struct Slab;
  Slab *NewSlab();
  void Unlink(Slab *&head, Slab *slab, bool open);
  void Release(Slab *slab);

  const size_t blockSize_;
  const size_t blocksPerSlab_;
  Slab *all_ = nullptr;   // every slab
  Slab *open_ = nullptr;  // the slabs with a block to give
  Slab *spare_ = nullptr;  // an empty slab kept
  size_t slabCount_ = 0;
  mutable std::mutex mutex_;
};

}  // namespace sim
