// State of the editing commands: scraps, bookmarks' return line, tiling layout ...
#pragma once

#include <array>
#include <cstdint>

#include "kit/kit_types.h"

namespace vorkdemo {

inline constexpr int kScrapCount = 10;
inline constexpr int kPrefixBufferSize = 9;

// The line-prefix pass: what it inserts or last read, and its lines. The next
// line survives the pass (Ctrl+K D goes there).
struct PrefixPass {
  std::array<char, kPrefixBufferSize> buffer{};
  uint16_t firstLine = 0;
  uint16_t nextLine = 0;
};

struct Scrap {
  MemHandle handle = 0;
  uint16_t length = 0;
};

struct EditingState {
  std::array<Scrap, kScrapCount> scraps{};  // scrap 1 at index 0 ... scrap 10 at index 9
  uint16_t returnLine = 0;  // ReturnLine of the bookmark jumps
  PrefixPass prefix;
  uint8_t tilingLayout = 0;
};

}  // namespace vorkdemo
