// BlockPool: blocks stay apart and keep their bytes, and slabs go back to the
// system once emptied, one spare kept.
#include "sim/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace sim {
namespace {

constexpr size_t kBlock = 2048;
constexpr size_t kManyBlocks = 5000;  // a few slabs' worth

TEST(BlockPool, BlocksKeepTheirBytesAcrossSlabs) {
  BlockPool pool(kBlock);
  std::vector<unsigned char *> blocks;
  for (size_t i = 0; i < kManyBlocks; ++i) {
    blocks.push_back(static_cast<unsigned char *>(pool.Allocate()));
    std::memset(blocks.back(), static_cast<int>(i & 0xFF), kBlock);
  }
  EXPECT_GE(pool.SlabCount(), 3u);
  for (size_t i = 0; i < blocks.size(); ++i) {
    ASSERT_EQ(blocks[i][0], i & 0xFF);
    ASSERT_EQ(blocks[i][kBlock - 1], i & 0xFF);
  }
  for (unsigned char *b : blocks) pool.Free(b);
  EXPECT_EQ(pool.SlabCount(), 1u);  // the spare
}

TEST(BlockPool, FreedBlocksAreTakenAgainBeforeANewSlab) {
  BlockPool pool(kBlock);
  void *a = pool.Allocate();
  void *b = pool.Allocate();
  EXPECT_NE(a, b);
  pool.Free(a);
  EXPECT_EQ(pool.Allocate(), a);
  EXPECT_EQ(pool.SlabCount(), 1u);
  pool.Free(a);
  pool.Free(b);
  pool.Free(nullptr);
  EXPECT_EQ(pool.SlabCount(), 1u);
}

// Freed in the order a text is taken out: each slab emptied goes at once.
TEST(BlockPool, SlabsGoBackAsTheyEmpty) {
  BlockPool pool(kBlock);
  std::vector<void *> blocks;
  for (size_t i = 0; i < kManyBlocks; ++i) blocks.push_back(pool.Allocate());
  const size_t full = pool.SlabCount();
  for (size_t i = 0; i < blocks.size() / 2; ++i) pool.Free(blocks[i]);
  EXPECT_LT(pool.SlabCount(), full);
  EXPECT_GT(pool.SlabCount(), 1u);
  for (size_t i = blocks.size() / 2; i < blocks.size(); ++i) pool.Free(blocks[i]);
  EXPECT_EQ(pool.SlabCount(), 1u);
}

}  // namespace
}  // namespace sim
