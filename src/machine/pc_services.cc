#include "machine/pc_services.h"

#include "host/host.h"

namespace vorkdemo {

namespace {
constexpr uint8_t kCapsLockBit = 0x40;
constexpr uint16_t kEscapeKeyWord = 0x011B;  // scan code 1, character 27
}  // namespace

bool CapsLockOn() { return (Host().KeyboardShiftState() & kCapsLockBit) != 0; }

bool TakeWaitingEscape() {
  const uint16_t waiting = Host().KeyboardPeek();
  // Ctrl+[ gives character 27 too, from another key; only Esc itself counts.
  if (waiting != kEscapeKeyWord) return false;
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

}  // namespace vorkdemo
