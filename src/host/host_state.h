// The state of the library frame: the host link, lifecycle, windows, the event
// in hand, the hot keys and the autosave clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/host.h"
#include "frame/hot_key_table.h"
#include "kit/editor_env.h"
#include "kit/host_event.h"

inline constexpr int kServedWindowCapacity = 32;
inline constexpr int kBookmarksPerWindow = 4;

struct ServedWindowList {
  std::array<WindowHandle, kServedWindowCapacity> windows{};
  uint16_t count = 0;
};

// What the binding handed over at load; kept across ResetLibraryState.
struct HostLink {
  const HostCallbacks *callbacks = nullptr;
  BuildCallForms forms{};
};

struct HostState {
  HostLink link;
  uint16_t idleRoutineId = 0;
  uint16_t eventHandlerId = 0;
  WindowHandle eventWindow = 0;
  WindowHandle currentWindow = 0;
  char fileNameInitial = 0;  // first character of the current window's file name
  ServedWindowList served;
  // The record's 32-bit fields lie at offsets 2 mod 4, so the record starts
  // 2 bytes past a 4-byte boundary: every field is then naturally aligned for
  // a host that reads it in place.
  alignas(4) uint16_t envPlacement = 0;
  EditorEnv env{};  // the one cached environment record
  TextPos savedPos = 0;
  uint32_t matchPos = 0;     // where the last SearchBytes found its pattern
  // event state of the key being routed
  uint16_t resultWord = 0;
  uint16_t routedKey = 0;
  uint16_t routedModifiers = 0;
  // autosave clock
  uint32_t autosaveStart = 0;
  std::array<KeyCode, kHotKeyCount> hotKeys = DefaultHotKeys();
  // BookmarkTable: one row per list position
  std::array<std::array<uint16_t, kBookmarksPerWindow>, kServedWindowCapacity> bookmarks{};
};

static_assert(offsetof(HostState, env) % 4 == 2 && offsetof(EditorEnv, selStart) % 4 == 2);
