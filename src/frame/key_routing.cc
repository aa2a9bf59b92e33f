/*
 * Decides whether a key is consumed here or left to the host. RouteKey sends modified and special
 * keys to RouteKeyCode, which tries the hot keys before the scraps, and plain characters to
 * RouteCharacter. The answer goes into the frame's result word, which the event handler returns.
 */
#include "frame/key_routing.h"

#include "abbrev/expansion_at_cursor.h"
#include "editing/scraps.h"
#include "editor/served_window_list.h"
#include "frame/command_bracket.h"
#include "frame/hot_key_table.h"
#include "host/key_characters.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
constexpr uint16_t kPlainModifierLimit = kModShift;  // Shift alone still types a character
constexpr KeyCode kFirstScrapKey = 0x4178;           // Alt+1
constexpr KeyCode kLastScrapKey = 0x4181;            // Alt+0, scrap 10

void ClearWordLength() { gLibrary.abbrev.wordLength = 0; }

CommandResult RouteKeyCode(KeyCode code) {
  const int entry = FindHotKey(code);
  if (entry != kNoHotKey) return RunInCommandBracket(kHotKeyBindings[entry].command);
  // The scrap keys are consecutive codes: 0x4178 gives scrap 1, and 0x4181 gives 9 + 1 = 10. A hot
  // key set to one of them wins, as it is looked up first.
  if (code >= kFirstScrapKey && code <= kLastScrapKey) return InsertScrap(code - kFirstScrapKey + 1);
  return kNotHandled;
}

CommandResult RouteCharacter(uint16_t character) {
  if (character == kSpaceCharacter) {
    // Space returns before ClearWordLength, so the word length is still there for the expansion to
    // use.
    return TestFlag(kExpandOnSpace) ? ExpansionAtCursor() : kNotHandled;
  }
  // Escape only takes the window off the list; the key itself still goes to the host.
  if (character == kEscapeCharacter) RemoveServedWindow(gLibrary.host.currentWindow);
  ClearWordLength();
  return kNotHandled;
}
}  // namespace

void RouteKey(HostEvent &event) {
  if (!TestFlag(kWindowServed)) return;
  FrameState &frame = gLibrary.frame;
  frame.routedKey = event.key;
  frame.routedModifiers = event.modifiers;
  if (event.modifiers > kPlainModifierLimit || event.key >= kScanKeyBase) {
    frame.resultWord = RouteKeyCode(static_cast<KeyCode>(event.key | event.modifiers));
    ClearWordLength();
  } else {
    frame.resultWord = RouteCharacter(event.key);
  }
  // The flag works for one key: it is cleared here, and the host gets the key even if a command
  // has handled it.
  if (TestFlag(kPassKeyOn)) {
    ClearFlag(kPassKeyOn);
    frame.resultWord = kNotHandled;
  }
  // The event is rewritten from the frame, so a command that changes routedKey or routedModifiers
  // changes the key the event carries back.
  event.key = frame.routedKey;
  event.modifiers = frame.routedModifiers;
}

}  // namespace vorkdemo
