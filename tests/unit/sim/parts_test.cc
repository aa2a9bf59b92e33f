// Memory handles, popups and the machine.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/machine.h"
#include "sim/memory_handles.h"
#include "sim/popups.h"

namespace sim {
namespace {

TEST(Memory, LockPointerUnlockAndResizeKeepsTheBytes) {
  HandleTable m;
  // Freshly allocated bytes are written only between Lock and Unlock. This order matters because
  // the closing check on faults() expects an empty list, and a pointer taken from an unlocked
  // handle would add an entry.
  const MemHandle h = m.Alloc(4);
  ASSERT_NE(h, 0);
  m.Lock(h);
  std::memcpy(m.Ptr(h), "abcd", 4);
  m.Unlock(h);
  EXPECT_EQ(m.Resize(h, 6), 1);
  EXPECT_EQ(m.Bytes(h).substr(0, 4), "abcd");
  EXPECT_EQ(m.SizeOf(h), 6);
  // A request for zero bytes still gets a handle of its own. It counts as live, so it has to be
  // freed like the other before LiveCount() can return to 0.
  const MemHandle empty = m.Alloc(0);
  EXPECT_NE(empty, 0);
  m.Free(h);
  m.Free(empty);
  EXPECT_EQ(m.LiveCount(), 0u);
  EXPECT_TRUE(m.faults().empty());
}

TEST(Memory, TheLimitMakesNoMemory) {
  HandleTable m;
  // The limit is on the sum of the live blocks and is inclusive. With 60 bytes held, 41 more would
  // make 101 and is refused, while 40 more makes exactly 100 and is granted.
  m.SetLimit(100);
  const MemHandle a = m.Alloc(60);
  EXPECT_NE(a, 0);
  EXPECT_EQ(m.Alloc(41), 0);
  EXPECT_EQ(m.Resize(a, 101), 0);
  EXPECT_EQ(m.SizeOf(a), 60);  // a failed resize keeps the block
  EXPECT_NE(m.Alloc(40), 0);
  // The host's own blocks are outside the limit.
  EXPECT_NE(m.AllocForHost("text"), 0);
}

TEST(Memory, APlantedFailure) {
  HandleTable m;
  // The argument counts requests from this call on, and the failure strikes once: the first
  // succeeds, the second gives 0, the third succeeds again.
  m.FailRequest(2);
  EXPECT_NE(m.Alloc(1), 0);
  EXPECT_EQ(m.Alloc(1), 0);
  EXPECT_NE(m.Alloc(1), 0);
}

TEST(Memory, MisuseIsRecordedNotFatal) {
  HandleTable m;
  const MemHandle h = m.Alloc(8);
  m.Free(h);
  m.Free(h);
  m.Lock(4242);
  std::memset(m.Ptr(4242), 0, 16);  // a scratch block: no crash
  const MemHandle g = m.Alloc(8);
  m.Ptr(g);
  m.Unlock(g);
  EXPECT_NE(g, h);  // a freed handle is not handed out again at once
  // Faults are kept in call order, one entry for each misuse. The first allocation got handle 1
  // and the second handle 2, which is why the double free names 1 and the last two entries name 2.
  EXPECT_EQ(m.faults(), (std::vector<std::string>{
                            "free of unknown handle 1", "lock of unknown handle 4242",
                            "pointer of unknown handle 4242", "pointer of unlocked handle 2",
                            "unlock of unlocked handle 2"}));
}

TEST(Popups, IdsItemsStatesAndText) {
  PopupTable t;
  const PopupId a = t.NewId(0, kNewPopupId);
  const PopupId b = t.NewId(0, kNewPopupId);
  EXPECT_NE(a, b);
  t.Create(a);
  EXPECT_EQ(t.NewId(a, kNewItemId), 0u);
  EXPECT_EQ(t.NewId(a, kNewItemId), 1u);
  // Popup b was given an id but never created, and its item count still starts at 0.
  EXPECT_EQ(t.NewId(b, kNewItemId), 0u);  // item ids count per popup
  t.AddItem(a, 0, 0xFFFE, "Working...");
  EXPECT_EQ(t.Find(a)->items[0].value, 0xFFFEu);
  t.SetState(a, kPopupPrepare);
  EXPECT_TRUE(t.Find(a)->prepared);
  t.SetState(a, kPopupShow);
  EXPECT_EQ(t.Shown().size(), 1u);
  t.SetState(a, kPopupHide);
  EXPECT_TRUE(t.Shown().empty());
  t.Place(a, 12, 6);
  EXPECT_EQ(t.Find(a)->row, 6);
  t.SetState(a, kPopupRelease);
  EXPECT_EQ(t.Find(a), nullptr);
  // A kind that is neither a popup nor an item yields 0 instead of a fresh id.
  EXPECT_EQ(t.NewId(0, 7), 0u);
}

TEST(Machine, ScreenCapsLockAndClock) {
  Machine m;
  EXPECT_EQ(m.VideoColumns(), 80);
  EXPECT_EQ(m.VideoLastRow(), 24);
  m.SetScreenSize(132, 43);
  EXPECT_EQ(m.VideoLastRow(), 42);
  EXPECT_EQ(m.KeyboardShiftState(), 0);
  m.SetCapsLock(true);
  EXPECT_EQ(m.KeyboardShiftState(), kCapsLockBit);
  m.SetLocalTime({1999, 12, 31, 23, 59, 59, 50});
  // A tick is 1/18.2 of a second, so 182 ticks are 10 seconds. 23:59:59.50 on the last day of 1999
  // becomes 00:00:09.50, and the carry must run through minute, hour, day, month and year.
  m.AdvanceTicks(182);  // ten seconds
  const LocalDateTime t = m.LocalTime();
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.second, 9);
  EXPECT_EQ(t.hundredths, 50);
}

TEST(Machine, CalendarArithmetic) {
  const LocalDateTime leap = AddHundredths({2024, 2, 28, 12, 0, 0, 0}, 24ull * 3600 * 100);
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
  const LocalDateTime plain = AddHundredths({2023, 2, 28, 12, 0, 0, 0}, 24ull * 3600 * 100);
  EXPECT_EQ(plain.month, 3);
  EXPECT_EQ(plain.day, 1);
  // The ull suffix is needed here: a year is 3,153,600,000 hundredths, more than a signed 32-bit
  // int can hold.
  const LocalDateTime year = AddHundredths({2023, 1, 1, 0, 0, 0, 0}, 365ull * 24 * 3600 * 100);
  EXPECT_EQ(year.year, 2024);
  EXPECT_EQ(year.day, 1);
}

TEST(Machine, FileFaults) {
  Machine m;
  // A rule holds an ordinal, an operation and an outcome, and the ordinal counts requests of that
  // operation only. The open between the writes does not advance the write count, so the outcome 3
  // falls on the second write. The third write shows that a rule fires once.
  m.AddFileFault({2, kFileOpWrite, 3});
  m.AddFileFault({1, kFileOpOpen, kFileFaultFail});
  EXPECT_EQ(m.FileFault(kFileOpWrite, 100), kFileFaultNone);
  EXPECT_EQ(m.FileFault(kFileOpOpen, 0), kFileFaultFail);
  EXPECT_EQ(m.FileFault(kFileOpWrite, 100), 3);
  EXPECT_EQ(m.FileFault(kFileOpWrite, 100), kFileFaultNone);
  EXPECT_EQ(m.fileOperations().size(), 4u);
}

}  // namespace
}  // namespace sim
