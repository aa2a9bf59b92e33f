/*
 * Builds a table from ASCII character to scan code at compile time and uses it to form BIOS
 * keyboard words. Keys from kScanKeyBase up carry the scan code in the KeyCode itself and bypass
 * the table.
 */
#include "key_code.h"

#include <array>

namespace sim {
namespace {

// Scan codes of the keys with a character on a US keyboard, by character;
// control characters share the scan code of their letter.
constexpr std::array<uint8_t, 128> MakeScanTable() {
  std::array<uint8_t, 128> t{};
  constexpr char kRow1[] = "1234567890-=";
  constexpr char kRow1Shift[] = "!@#$%^&*()_+";
  for (int i = 0; kRow1[i]; ++i) {
    t[static_cast<uint8_t>(kRow1[i])] = static_cast<uint8_t>(0x02 + i);
    t[static_cast<uint8_t>(kRow1Shift[i])] = static_cast<uint8_t>(0x02 + i);
  }
  constexpr char kRow2[] = "qwertyuiop[]";
  constexpr char kRow2Shift[] = "QWERTYUIOP{}";
  for (int i = 0; kRow2[i]; ++i) {
    t[static_cast<uint8_t>(kRow2[i])] = static_cast<uint8_t>(0x10 + i);
    t[static_cast<uint8_t>(kRow2Shift[i])] = static_cast<uint8_t>(0x10 + i);
  }
  constexpr char kRow3[] = "asdfghjkl;'`";
  constexpr char kRow3Shift[] = "ASDFGHJKL:\"~";
  for (int i = 0; kRow3[i]; ++i) {
    t[static_cast<uint8_t>(kRow3[i])] = static_cast<uint8_t>(0x1E + i);
    t[static_cast<uint8_t>(kRow3Shift[i])] = static_cast<uint8_t>(0x1E + i);
  }
  t['\\'] = t['|'] = 0x2B;
  constexpr char kRow4[] = "zxcvbnm,./";
  constexpr char kRow4Shift[] = "ZXCVBNM<>?";
  for (int i = 0; kRow4[i]; ++i) {
    t[static_cast<uint8_t>(kRow4[i])] = static_cast<uint8_t>(0x2C + i);
    t[static_cast<uint8_t>(kRow4Shift[i])] = static_cast<uint8_t>(0x2C + i);
  }
  // Ctrl+C is character 3 and takes the 0x2E of 'c'. Backspace, Tab and Enter lie in this range
  // too, so their own codes must be assigned after the loop: Enter is 13, which the loop gives the
  // code of 'm'.
  for (int c = 1; c <= 26; ++c) t[c] = t['a' + c - 1];
  t[kKeyEscape] = 0x01;
  t[kKeyBackspace] = 0x0E;
  t[kKeyTab] = 0x0F;
  t[kKeyEnter] = 0x1C;
  t[kKeySpace] = 0x39;
  return t;
}

constexpr std::array<uint8_t, 128> kScanOfCharacter = MakeScanTable();

}  // namespace

uint16_t BiosKeyWord(KeyCode code) {
  const uint16_t key = KeyPart(code);
  if (key >= kScanKeyBase) return static_cast<uint16_t>((key - kScanKeyBase) << 8);
  // Characters from 128 up, and those the table leaves at 0, get scan code 0 and keep their
  // character in the low byte.
  const uint8_t scan = key < kScanOfCharacter.size() ? kScanOfCharacter[key] : 0;
  return static_cast<uint16_t>(scan << 8 | key);
}

}  // namespace sim
