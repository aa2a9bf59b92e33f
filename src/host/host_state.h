// The state of the library frame: lifecycle, windows, the event in hand, the
// hot keys and the autosave clock.
#pragma once

#include <array>
#include <cstdint>

#include "kit/editor_env.h"
#include "kit/host_event.h"

inline constexpr int kServedWindowCapacity = 32;
inline constexpr int kHotKeyCount = 19;
inline constexpr int kBookmarksPerWindow = 4;

struct ServedWindowList {
  std::array<WindowHandle, kServedWindowCapacity> windows{};
  uint16_t count = 0;
};

struct HostState {
  uint16_t idleRoutineId = 0;
  uint16_t eventHandlerId = 0;
  WindowHandle eventWindow = 0;
  WindowHandle currentWindow = 0;
  char fileNameInitial = 0;  // first character of the current window's file name
  ServedWindowList served;
  EditorEnv env{};           // the one cached environment record
  TextPos savedPos = 0;
  // event state of the key being routed
  uint16_t resultWord = 0;
  uint16_t routedKey = 0;
  uint16_t routedModifiers = 0;
  // autosave clock
  uint32_t autosaveStart = 0;
  std::array<KeyCode, kHotKeyCount> hotKeys{};
  // BookmarkTable: one row per list position
  std::array<std::array<uint16_t, kBookmarksPerWindow>, kServedWindowCapacity> bookmarks{};
};
