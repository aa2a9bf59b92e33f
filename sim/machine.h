// Machine: what the PC's BIOS and DOS give the library through the host: the
// text screen size, the Caps Lock state, the timer tick clock (18.2 ticks a
// second), the local date and time, and the fault plan for file operations.
// Everything is settable, so transcripts are repeatable.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kit/host_callbacks.h"

namespace sim {

inline constexpr uint16_t kDefaultScreenColumns = 80;
inline constexpr uint16_t kDefaultScreenRows = 25;
inline constexpr uint8_t kCapsLockBit = 0x40;
inline constexpr double kTicksPerSecond = 18.2;

// The clock every Machine starts with: 1994-01-03 09:00:00.00.
inline constexpr LocalDateTime kDefaultLocalTime = {1994, 1, 3, 9, 0, 0, 0};

// The n-th file operation (counted from the rule's setting, 1 = the next) of the
// given kind (kFileOpOpen ..., 0 = any kind) gets answer: kFileFaultFail, or a
// byte count n >= 0 that cuts a read or write.
struct FileFaultRule {
  uint32_t nth = 1;
  int16_t operation = 0;
  int32_t answer = kFileFaultFail;
};

struct FileOperationRecord {
  int16_t operation;
  int32_t requested;
  int32_t answer;
};

class Machine {
 public:
  uint16_t screenColumns() const { return columns_; }
  uint16_t screenRows() const { return rows_; }
  void SetScreenSize(uint16_t columns, uint16_t rows);
  uint16_t VideoColumns() const { return columns_; }
  uint16_t VideoLastRow() const { return static_cast<uint16_t>(rows_ - 1); }

  bool capsLock() const { return capsLock_; }
  void SetCapsLock(bool on) { capsLock_ = on; }
  uint8_t KeyboardShiftState() const { return capsLock_ ? kCapsLockBit : 0; }

  // The tick clock moves only when told to.
  uint32_t ticks() const { return ticks_; }
  void SetTicks(uint32_t ticks) { ticks_ = ticks; }
  void AdvanceTicks(uint32_t n) { ticks_ += n; }

  // The local time is the set time plus the ticks since it was set; or, after
  // UseSystemClock, the computer's own local time.
  void SetLocalTime(const LocalDateTime &time);
  void UseSystemClock() { systemClock_ = true; }
  LocalDateTime LocalTime() const;

  // The kit's FileFault: counts the operation against the rules.
  int32_t FileFault(int16_t operation, int32_t requested);
  void AddFileFault(const FileFaultRule &rule);
  void ClearFileFaults() { rules_.clear(); }
  const std::vector<FileOperationRecord> &fileOperations() const { return fileOperations_; }

 private:
  struct PlannedFault {
    FileFaultRule rule;
    uint32_t seen = 0;
  };

  uint16_t columns_ = kDefaultScreenColumns;
  uint16_t rows_ = kDefaultScreenRows;
  bool capsLock_ = false;
  uint32_t ticks_ = 0;
  LocalDateTime timeBase_ = kDefaultLocalTime;
  uint32_t timeBaseTicks_ = 0;
  bool systemClock_ = false;
  std::vector<PlannedFault> rules_;
  std::vector<FileOperationRecord> fileOperations_;
};

// base moved on by hundredths of a second, across days, months and years.
LocalDateTime AddHundredths(const LocalDateTime &base, uint64_t hundredths);

}  // namespace sim
