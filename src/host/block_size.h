// The sizes the library asks the host for: a byte count rounded down to the
// grain, plus one grain, so a block always has room past its bytes.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vorkdemo {

inline constexpr uint32_t kBlockGrain = 16;

constexpr uint32_t GrainedBlockSize(uint32_t byteCount) { return byteCount / kBlockGrain * kBlockGrain + kBlockGrain; }

// The same, kept within what a 16-bit size can ask for.
constexpr uint16_t CappedBlockSize(uint32_t byteCount) {
  return static_cast<uint16_t>(std::min<uint32_t>(GrainedBlockSize(byteCount), UINT16_MAX));
}

}  // namespace vorkdemo
