#include "machine/pc_services.h"

#include "host/host.h"

namespace {
constexpr uint8_t kCapsLockBit = 0x40;
constexpr uint16_t kCharacterMask = 0xFF;
constexpr uint16_t kEscape = 0x1B;
}  // namespace

bool CapsLockOn() { return (Host().KeyboardShiftState() & kCapsLockBit) != 0; }

bool TakeWaitingEscape() {
  const uint16_t waiting = Host().KeyboardPeek();
  if (waiting == 0 || (waiting & kCharacterMask) != kEscape) return false;
  Host().KeyboardTake();
  return true;
}

LocalDateTime ReadLocalDateTime() {
  LocalDateTime now{};
  Host().LocalTime(&now);
  return now;
}

uint16_t VideoColumns() { return Host().VideoColumns(); }
uint16_t VideoLastRow() { return Host().VideoLastRow(); }
