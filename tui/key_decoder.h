// KeyDecoder: the edge where terminal input becomes KeyCodes. It reads units
// from a source (a byte, or a key curses decoded itself from terminfo) and
// decodes what curses leaves alone: the unambiguous reports of xterm's
// modifyOtherKeys (CSI 27 ; mod ; code ~) and of the kitty keyboard protocol
// (CSI code ; mod u), xterm-style modified keys that the terminfo entry lacks
// (CSI 1 ; 5 D), SGR mouse reports, Esc as an Alt prefix, control bytes as
// Ctrl+letter, UTF-8 characters as their byte in the text's code page (a
// character the code page lacks is reported as such, never typed as another
// byte), and bracketed pastes (CSI 200~ ... CSI 201~) as one text. Nothing
// past it sees terminal bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "code_page.h"
#include "input_event.h"

namespace tui {

class KeyDecoder {
 public:
  // Units: 0..255 a byte; kCursesKeyBase and above a curses key code.
  static constexpr int kCursesKeyBase = 0x100;
  static constexpr int kNoInput = -1;
  // Waits up to timeoutMs (negative: without limit) for a unit; kNoInput when
  // none came.
  using Source = std::function<int(int timeoutMs)>;
  // keyname() of a curses key code.
  using Namer = std::function<std::string(int cursesKey)>;

  struct Options {
    // The terminal's Backspace key sends ^H (terminfo kbs): then ^H is
    // Backspace and DEL the Delete key; otherwise DEL is Backspace and ^H Ctrl+H.
    bool backspaceIsCtrlH = false;
    // How long the rest of an escape sequence may take after its ESC.
    int sequenceTimeoutMs = 50;
    // A paste whose end marker does not come within this quiet time ends
    // there, so a lost marker cannot stall the editor.
    int pasteTimeoutMs = 1000;
  };

  KeyDecoder(Source source, Namer namer, Options options);

  // The next event; waits up to timeoutMs for its first unit.
  InputEvent Next(int timeoutMs);
  // The code page typed characters are stored in; null: Latin-1.
  void SetCodePage(const CodePage *page) { page_ = page; }

 private:
  int Take(int timeoutMs);
  void PutBack(int unit) { pending_ = unit; }
  InputEvent FromByte(int byte);
  InputEvent AfterEscape();
  InputEvent ControlSequence();
  InputEvent ShiftSequence();
  InputEvent LegacyMouse();
  InputEvent Utf8(int lead);
  InputEvent Paste();

  Source source_;
  Namer namer_;
  Options options_;
  std::optional<int> pending_;
  const CodePage *page_ = nullptr;
};

// Decodes the body of a control sequence (what follows ESC [: parameters,
// intermediates and the final byte) as a key or a mouse press.
InputEvent DecodeControlSequence(std::string_view body, const CodePage *page = nullptr);

// A character the terminal sent, held with modifiers, as the key typing it
// gives: its byte in the code page; Unstorable when the code page lacks it.
InputEvent CharacterEvent(char32_t character, KeyCode modifiers, const CodePage *page);

// The text of a bracketed paste (UTF-8, as the terminal sent it) as text
// bytes: each character as its byte in the code page, every line end (CR LF, CR, LF) as CR LF.
// A character the text cannot hold makes the whole paste unusable: it is
// named, so nothing is stored as the byte of another character.
struct PastedText {
  std::string bytes;
  std::optional<char32_t> lacking;
};
PastedText DecodePaste(std::string_view utf8, const CodePage *page = nullptr);

}  // namespace tui
