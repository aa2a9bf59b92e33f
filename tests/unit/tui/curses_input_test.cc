// Bytes as xterm sends them, through curses' own decoding (terminfo "xterm")
// and then the decoder, as the editor reads its terminal.
#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tui/key_decoder.h"

namespace tui {
namespace {

class CursesInput : public ::testing::Test {
 protected:
  // A pipe plays the terminal: what a test writes to fds_[1] is read by curses from fds_[0]
  // through in_, and the screen output is thrown away. A skip here still runs TearDown, which is
  // why that checks each handle first.
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    in_ = fdopen(fds_[0], "r");
    out_ = std::fopen("/dev/null", "w");
    screen_ = newterm("xterm", out_, in_);
    if (!screen_) GTEST_SKIP() << "no terminfo entry for xterm";
    set_term(screen_);
    raw();
    noecho();
    keypad(stdscr, TRUE);
    // Curses waits this many milliseconds after an Esc for the rest of a sequence, so Alt+1, which
    // matches no longer sequence, is settled quickly.
    set_escdelay(10);
  }
  void TearDown() override {
    if (screen_) {
      endwin();
      delscreen(screen_);
    }
    // Closing in_ also closes fds_[0], which leaves only the writing end to close by number.
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    close(fds_[1]);
  }
  // Gives the key of the first event, or 0 when that event is not a key. The pipe outlives the
  // call, so bytes left unread would be taken by the next case.
  KeyCode Decode(const std::string &bytes) {
    EXPECT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    KeyDecoder decoder(
        [](int ms) {
          // The decoder chooses the wait for each read; ERR, which wgetch returns when the time
          // runs out, is turned into the decoder's own mark for no input.
          wtimeout(stdscr, ms);
          const int ch = wgetch(stdscr);
          return ch == ERR ? KeyDecoder::kNoInput : ch;
        },
        [](int code) {
          // keyname can return null, from which a std::string must not be built.
          const char *name = keyname(code);
          return std::string(name ? name : "");
        },
        {});
    const InputEvent e = decoder.Next(1000);
    return e.kind == InputKind::Key ? e.key : 0;
  }

  int fds_[2] = {-1, -1};
  FILE *in_ = nullptr;
  FILE *out_ = nullptr;
  SCREEN *screen_ = nullptr;
};

TEST_F(CursesInput, KeysCursesKnowsAndKeysItLeavesAlone) {
  const struct {
    const char *what;
    std::string bytes;
    KeyCode expected;
  } cases[] = {
      {"Ctrl+Left (terminfo kLFT5)", "\x1b[1;5D", 0x2173},
      {"Shift+F11 (kf23)", "\x1b[23;2~", 0x1187},
      {"Ctrl+F12 (kf36)", "\x1b[24;5~", 0x218A},
      {"F2 (kf2)", "\x1bOQ", 0x013C},
      {"Ctrl+I as modifyOtherKeys reports it", "\x1b[27;5;105~", 0x2009},
      {"Tab", "\t", 0x0009},
      {"Alt+1", "\x1b" "1", 0x4178},
      {"Ctrl+S", "\x13", 0x2013},
  };
  for (const auto &c : cases) EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

}  // namespace
}  // namespace tui
