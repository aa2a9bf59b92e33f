// The state of the library's view of its host: the host link, the windows
// served, the current window with its cached environment record, the busy
// indicator's popup, and the bookmark rows of the served windows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/host.h"
#include "kit/editor_env.h"

namespace vorkdemo {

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
  WindowHandle currentWindow = 0;
  char fileNameInitial = 0;  // first character of the current window's file name
  ServedWindowList served;
  // The record's 32-bit fields lie at offsets 2 mod 4, so the record starts
  // 2 bytes past a 4-byte boundary: every field is then naturally aligned for
  // a host that reads it in place.
  alignas(4) uint16_t envPlacement = 0;
  EditorEnv env{};  // the one cached environment record
  PopupId busyIndicator = 0;  // the "Working..." popup, from VORKON to VORKOFF
  TextPos savedPos = 0;
  uint32_t matchPos = 0;     // where the last SearchBytes found its pattern
  // BookmarkTable: one row per list position
  std::array<std::array<uint16_t, kBookmarksPerWindow>, kServedWindowCapacity> bookmarks{};
};

static_assert(offsetof(HostState, env) % 4 == 2 && offsetof(EditorEnv, selStart) % 4 == 2);

}  // namespace vorkdemo
