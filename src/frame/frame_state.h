// The state of the library's front door: the installed routines, the event in
// hand, the hot keys and the autosave clock. Plain data, so every folder may
// see it through the state area without reaching the commands.
#pragma once

#include <array>
#include <cstdint>

#include "kit/hot_keys.h"
#include "kit/kit_types.h"

namespace vorkdemo {

// The key of each hot-key row at load; defined beside the hot-key table.
extern const std::array<KeyCode, kHotKeyCount> kDefaultHotKeys;

struct FrameState {
  uint16_t idleRoutineId = 0;
  uint16_t eventHandlerId = 0;
  WindowHandle eventWindow = 0;
  // event state of the key being routed
  uint16_t resultWord = 0;
  uint16_t routedKey = 0;
  uint16_t routedModifiers = 0;
  // autosave clock
  uint32_t autosaveStart = 0;
  std::array<KeyCode, kHotKeyCount> hotKeys = kDefaultHotKeys;
};

}  // namespace vorkdemo
