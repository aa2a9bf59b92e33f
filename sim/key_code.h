// KeyCode helpers: the named keys of the PC keyboard as the library sees them
// (a character code, or kScanKeyBase + the BIOS scan code, OR the modifier
// bits), how an event splits a KeyCode into its key and modifiers words, and the
// BIOS keyboard word (scan code << 8 | character) of a key.
#pragma once

#include <cstdint>

#include "kit/kit_types.h"

namespace sim {

inline constexpr KeyCode kModifierMask = kModShift | kModCtrl | kModAlt;
inline constexpr KeyCode kKeyMask = 0x0FFF;

// Keys with a character.
inline constexpr KeyCode kKeyBackspace = 0x08;
inline constexpr KeyCode kKeyTab = 0x09;
inline constexpr KeyCode kKeyEnter = 0x0D;
inline constexpr KeyCode kKeyEscape = 0x1B;
inline constexpr KeyCode kKeySpace = 0x20;

// Keys without a character: kScanKeyBase + scan code.
inline constexpr KeyCode kKeyF1 = kScanKeyBase + 0x3B;
inline constexpr KeyCode kKeyF11 = kScanKeyBase + 0x85;
inline constexpr KeyCode kKeyF12 = kScanKeyBase + 0x86;
inline constexpr KeyCode kKeyHome = kScanKeyBase + 0x47;
inline constexpr KeyCode kKeyUp = kScanKeyBase + 0x48;
inline constexpr KeyCode kKeyPageUp = kScanKeyBase + 0x49;
inline constexpr KeyCode kKeyLeft = kScanKeyBase + 0x4B;
inline constexpr KeyCode kKeyRight = kScanKeyBase + 0x4D;
inline constexpr KeyCode kKeyEnd = kScanKeyBase + 0x4F;
inline constexpr KeyCode kKeyDown = kScanKeyBase + 0x50;
inline constexpr KeyCode kKeyPageDown = kScanKeyBase + 0x51;
inline constexpr KeyCode kKeyInsert = kScanKeyBase + 0x52;
inline constexpr KeyCode kKeyDelete = kScanKeyBase + 0x53;
// The BIOS gives these keys with Ctrl scan codes of their own.
inline constexpr KeyCode kKeyCtrlLeft = kScanKeyBase + 0x73;
inline constexpr KeyCode kKeyCtrlRight = kScanKeyBase + 0x74;
inline constexpr KeyCode kKeyCtrlEnd = kScanKeyBase + 0x75;
inline constexpr KeyCode kKeyCtrlPageDown = kScanKeyBase + 0x76;
inline constexpr KeyCode kKeyCtrlHome = kScanKeyBase + 0x77;
inline constexpr KeyCode kKeyCtrlPageUp = kScanKeyBase + 0x84;

// The key word of an event: character code or kScanKeyBase + scan code.
constexpr uint16_t KeyPart(KeyCode code) { return code & kKeyMask; }
// The modifiers word of an event: kModShift, kModCtrl, kModAlt.
constexpr uint16_t ModifierPart(KeyCode code) { return code & kModifierMask; }
constexpr KeyCode MakeKeyCode(uint16_t key, uint16_t modifiers) {
  return static_cast<KeyCode>((key & kKeyMask) | (modifiers & kModifierMask));
}

// The word the keyboard BIOS gives for the key: scan code << 8 | character,
// with character 0 for keys without one (Esc is 0x011B, Left 0x4B00).
uint16_t BiosKeyWord(KeyCode code);

}  // namespace sim
