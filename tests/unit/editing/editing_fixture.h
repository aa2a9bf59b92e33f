// The library switched on in a fresh stand-in, with helpers for the editing
// commands' tests: texts written with LF and stored with CR LF, line starts,
// and keys sent as single events so their result word can be seen.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "kit/host_event.h"
#include "sim/key_code.h"
#include "support/crlf_text.h"
#include "support/library_fixture.h"

namespace editing_test {

inline constexpr KeyCode kCtrlLeft = 0x2173;
inline constexpr KeyCode kCtrlRight = 0x2174;
inline constexpr KeyCode kCtrlK = 0x200B;
inline constexpr KeyCode kCtrlB = 0x2002;
inline constexpr KeyCode kF2 = 0x013C;
inline constexpr KeyCode kAlt1 = 0x4178;
inline constexpr KeyCode kAlt0 = 0x4181;

// VORKCALL commands these tests use.
inline constexpr int32_t kCallIndentChar = 11;
inline constexpr int32_t kCallIndentStep = 12;
inline constexpr int32_t kCallScrapFileName = 26;
inline constexpr int32_t kCallWriteScraps = 27;
inline constexpr int32_t kCallReadScraps = 28;

using vork_test::CrLf;

class EditingFixture : public vork_test::LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    SwitchOn();
  }

  // Opens a window on the text written with LF.
  WindowHandle Open(std::string_view text, const std::string &name = "T.PRG") {
    return OpenWindow(name, CrLf(text));
  }
  TextPos LineStart(uint32_t line) { return Window().text().LineStart(line); }
  void SelectLines(uint32_t from, uint32_t to, uint32_t toColumn = 0) {
    Window().Select(LineStart(from), LineStart(to) + toColumn);
  }
  uint32_t CursorLine() { return Window().text().LineOfPos(Cursor()); }

  // Sends one key event to the front window, the further keys waiting for the
  // command to read; gives the result word.
  uint16_t Send(KeyCode key, std::initializer_list<KeyCode> further = {}) {
    for (const KeyCode k : further) host().QueueKey(k);
    HostEvent event{};
    event.kind = kEventKey;
    event.key = sim::KeyPart(key);
    event.modifiers = sim::ModifierPart(key);
    return host().SendEvent(Window().handle(), event);
  }

  int BusyShows() {
    constexpr int16_t kPopupShow = 0;
    int shows = 0;
    for (const auto &state : log().popupStates) shows += state.selector == kPopupShow;
    return shows;
  }
};

}  // namespace editing_test
