// Copies and fills in whole 16-byte blocks, for the engine's short lines: a
// copy of a few bytes in one or two block moves beats a call sized to the byte.
// They write, and read, up to 15 bytes past the length: the caller makes sure
// both areas have that room.
#pragma once

#include <cstdint>
#include <cstring>

namespace vorkdemo {

inline constexpr uint32_t kCopyBlock = 16;

// The most the block moves pass over the length.
inline constexpr uint32_t kBlockSlack = kCopyBlock - 1;

inline void CopyInBlocks(char *to, const char *from, uint32_t length) {
  for (uint32_t i = 0; i < length; i += kCopyBlock) std::memcpy(to + i, from + i, kCopyBlock);
}

inline void FillInBlocks(char *to, char fill, uint32_t length) {
  char block[kCopyBlock];
  std::memset(block, fill, kCopyBlock);
  for (uint32_t i = 0; i < length; i += kCopyBlock) std::memcpy(to + i, block, kCopyBlock);
}

}  // namespace vorkdemo
