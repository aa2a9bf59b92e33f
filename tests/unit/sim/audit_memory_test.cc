// Memory handles under misuse that a test of the library must notice.
#include "sim/memory_handles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sim {
namespace {

TEST(MemoryMisuse, FreeingOrResizingALockedBlockIsAFault) {
  HandleTable m;
  const MemHandle a = m.Alloc(4);
  m.Lock(a);
  std::memcpy(m.Ptr(a), "abcd", 4);
  EXPECT_EQ(m.Resize(a, 8), 1);  // done, but a pointer kept from before is stale
  EXPECT_EQ(m.Bytes(a).substr(0, 4), "abcd");
  m.Free(a);
  EXPECT_FALSE(m.IsLive(a));
  EXPECT_EQ(m.faults(), (std::vector<std::string>{"resize of locked handle 1", "free of locked handle 1"}));
}

TEST(MemoryMisuse, LocksNestAndThePointerIsValidUntilTheLastUnlock) {
  HandleTable m;
  const MemHandle a = m.Alloc(2);
  m.Lock(a);
  m.Lock(a);
  m.Unlock(a);
  m.Ptr(a);
  EXPECT_TRUE(m.faults().empty());
  m.Unlock(a);
  m.Ptr(a);
  m.Unlock(a);
  EXPECT_EQ(m.faults(), (std::vector<std::string>{"pointer of unlocked handle 1", "unlock of unlocked handle 1"}));
}

TEST(MemoryMisuse, WithEveryHandleTakenTheHostsOwnBlockFailsToo) {
  HandleTable m;
  for (int i = 0; i < 0xFFFF; ++i) ASSERT_NE(m.Alloc(0), 0);
  EXPECT_EQ(m.Alloc(0), 0);
  EXPECT_EQ(m.AllocForHost("text"), 0);
  m.Free(77);
  EXPECT_NE(m.AllocForHost("text"), 0);
}

TEST(MemoryMisuse, TheLimitCountsOnlyTheLibrarysBlocksAndTheSeamCountsEveryRequest) {
  HandleTable m;
  m.SetLimit(10);
  const MemHandle host = m.AllocForHost(std::string(100, 'h'));
  ASSERT_NE(host, 0);
  const MemHandle a = m.Alloc(10);
  ASSERT_NE(a, 0);
  EXPECT_EQ(m.Resize(a, 4), 1);  // shrinking needs no room
  EXPECT_EQ(m.Alloc(7), 0);
  EXPECT_NE(m.Alloc(6), 0);
  m.SetLimit(std::nullopt);
  m.FailRequest(2);  // a resize is a request as an allocation is
  EXPECT_EQ(m.Resize(a, 5), 1);
  EXPECT_EQ(m.Resize(a, 6), 0);
  EXPECT_EQ(m.SizeOf(a), 5);
  EXPECT_EQ(m.Resize(a, 6), 1);
  m.FreeForHost(host);
  EXPECT_TRUE(m.faults().empty());
}

}  // namespace
}  // namespace sim
