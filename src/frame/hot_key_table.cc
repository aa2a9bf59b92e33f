/*
 * Builds the default keys from the bindings and finds the row of a key among the current settings.
 */
#include "frame/hot_key_table.h"

#include "library_state.h"

namespace vorkdemo {

// The initializer is a constant expression, so a FrameState constructed during start-up in another
// source file already finds the keys filled in.
const std::array<KeyCode, kHotKeyCount> kDefaultHotKeys = DefaultHotKeys();

int FindHotKey(KeyCode key) {
  const auto &keys = gLibrary.frame.hotKeys;
  for (int i = 0; i < kHotKeyCount; ++i) {
    if (keys[i] == key) return i;
  }
  return kNoHotKey;
}

}  // namespace vorkdemo
