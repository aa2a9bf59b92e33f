// Terminal: the curses session on the user's terminal, held as a resource.
// Opening it puts the terminal in raw mode with flow control off (so Ctrl+S and
// Ctrl+Q arrive as keys), asks it for unambiguous key reports where it can
// give them (xterm's modifyOtherKeys, which tmux's extended-keys forwards; the
// kitty keyboard protocol) and for mouse presses. Every way out restores it:
// the destructor, exit, and the termination and fatal signals, which first run
// the crash hooks (the crash copy of modified windows, and where it went). A stop from outside
// (SIGTSTP) restores it too, and going on (SIGCONT) takes it again: the next
// Read redraws the whole screen and gives a Resize. The screen speaks
// UTF-8: the locale's, or C.UTF-8 where the locale names another character set.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "input_event.h"
#include "key_decoder.h"

namespace tui {

class Terminal {
 public:
  // Runs inside a signal handler.
  using CrashHook = void (*)();

  // None, with the reason, when standard input and output are no terminal or
  // curses cannot drive it.
  static std::unique_ptr<Terminal> Open(std::string *error);
  ~Terminal();
  Terminal(const Terminal &) = delete;
  Terminal &operator=(const Terminal &) = delete;

  // save runs before the terminal is restored, report once it is the shell's
  // again (what the user should read); either may be null.
  static void SetCrashHooks(CrashHook save, CrashHook report);

  int rows() const;
  int columns() const;
  // The next event, waiting up to timeoutMs (negative: until one comes).
  InputEvent Read(int timeoutMs);
  // The code page characters typed and pasted are stored in.
  void SetCodePage(const CodePage *page) { decoder_->SetCodePage(page); }

 private:
  Terminal() = default;
  int ReadUnit(int timeoutMs);

  std::unique_ptr<KeyDecoder> decoder_;
  // The release of a click curses reported as one event, given next.
  std::optional<InputEvent> pendingRelease_;
};

}  // namespace tui
