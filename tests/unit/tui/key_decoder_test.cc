// Terminal input, byte for byte, to the KeyCodes the library knows.
#include "tui/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

namespace tui {
namespace {

// The value lies above 0xFF, so it cannot be mistaken for an input byte.
constexpr int kCtrlLeftCurses = 0x220;  // stands for a key curses decoded itself

// Feeds scripted units; a curses key code is given by name through the namer.
struct ScriptedInput {
  std::deque<int> units;
  std::map<int, std::string> names{{kCtrlLeftCurses, "kLFT5"}};

  // Both callbacks hold a pointer to this object, so it must stay in place and outlive the decoder
  // it hands out.
  KeyDecoder Decoder(KeyDecoder::Options options = {}) {
    return KeyDecoder(
        [this](int) {
          // An empty queue reads as a wait that ran out, which is what lets a lone Esc be settled
          // as the Esc key.
          if (units.empty()) return KeyDecoder::kNoInput;
          const int u = units.front();
          units.pop_front();
          return u;
        },
        [this](int code) { return names[code]; }, options);
  }
  void Bytes(std::string_view bytes) {
    // The unsigned loop variable queues 0xE9 as 233 and not as a negative number.
    for (unsigned char c : bytes) units.push_back(c);
  }
};

std::vector<InputEvent> DecodeAll(std::string_view bytes, KeyDecoder::Options options = {}) {
  ScriptedInput input;
  input.Bytes(bytes);
  KeyDecoder decoder = input.Decoder(options);
  // What names nothing is left out; the decoder may hold one unit back.
  std::vector<InputEvent> out;
  // One call more than there are bytes is enough as long as each event uses up at least one byte.
  // The count also ends the loop if the decoder keeps returning Nothing, which by itself cannot
  // end it, since a dropped sequence may have more input behind it.
  for (size_t guard = 0; guard <= bytes.size(); ++guard) {
    const InputEvent e = decoder.Next(0);
    if (e.kind != InputKind::Nothing) out.push_back(e);
  }
  return out;
}

// Returns 0 when the first event is missing or is not a key. The count is checked with EXPECT
// because ASSERT cannot be used in a function that returns a value.
KeyCode OneKey(std::string_view bytes) {
  const std::vector<InputEvent> events = DecodeAll(bytes);
  EXPECT_EQ(events.size(), 1u) << "bytes decode to more than one event";
  if (events.empty() || events[0].kind != InputKind::Key) return 0;
  return events[0].key;
}

struct ByteCase {
  const char *what;
  std::string bytes;
  KeyCode expected;
};

TEST(KeyDecoder, DecodesEachTerminalFormToItsKeyCode) {
  const ByteCase cases[] = {
      {"plain letter", "a", 'a'},
      {"control byte", "\x19", 0x2019},
      {"Ctrl+S arrives with flow control off", "\x13", 0x2013},
      {"Tab byte", "\t", 0x0009},
      {"Enter", "\r", 0x000D},
      {"DEL byte is Backspace", "\x7f", 0x0008},
      {"^H byte is Ctrl+H", "\x08", 0x2008},
      {"lone Esc", "\x1b", 0x001B},
      {"Alt+1 as Esc prefix", "\x1b" "1", 0x4178},
      {"Alt+0 as Esc prefix", "\x1b" "0", 0x4181},
      {"Alt+letter", "\x1bx", 0x412D},
      {"F2 (SS3)", "\x1bOQ", 0x013C},
      {"F2 (VT220)", "\x1b[12~", 0x013C},
      {"Linux console F1", "\x1b[[A", 0x013B},
      {"Left", "\x1b[D", 0x014B},
      {"Ctrl+Left", "\x1b[1;5D", 0x2173},
      {"Ctrl+Right", "\x1b[1;5C", 0x2174},
      {"Shift+Left", "\x1b[1;2D", 0x114B},
      {"Ctrl+F3", "\x1b[1;5R", 0x2160},
      {"Shift+F11", "\x1b[23;2~", 0x1187},
      {"Shift+F12", "\x1b[24;2~", 0x1188},
      {"Ctrl+F11", "\x1b[23;5~", 0x2189},
      {"Ctrl+F12", "\x1b[24;5~", 0x218A},
      {"Delete", "\x1b[3~", 0x0153},
      {"Shift+Tab", "\x1b[Z", 0x110F},
      {"modifyOtherKeys Ctrl+I", "\x1b[27;5;105~", 0x2009},
      {"modifyOtherKeys Ctrl+H", "\x1b[27;5;104~", 0x2008},
      {"modifyOtherKeys Ctrl+M", "\x1b[27;5;109~", 0x200D},
      {"modifyOtherKeys Tab stays Tab", "\x1b[27;1;9~", 0x0009},
      {"modifyOtherKeys Alt+1", "\x1b[27;3;49~", 0x4178},
      {"kitty Ctrl+I", "\x1b[105;5u", 0x2009},
      {"kitty Ctrl+Y with shift state", "\x1b[121:89;5u", 0x2019},
      {"kitty Esc", "\x1b[27u", 0x001B},
      {"kitty Ctrl+Tab", "\x1b[9;5u", 0x2194},
      {"UTF-8 e-acute as its Latin-1 byte", "\xc3\xa9", 0x00E9},
      {"Latin-1 byte from a non-UTF-8 terminal", "\xe9", 0x00E9},
  };
  for (const ByteCase &c : cases) EXPECT_EQ(OneKey(c.bytes), c.expected) << c.what;
}

TEST(KeyDecoder, BackspaceByteFollowsTheTerminfoEntry) {
  // The option changes both bytes: without it 0x08 is Ctrl+H and 0x7F is Backspace, as the table
  // above expects.
  KeyDecoder::Options ctrlH;
  ctrlH.backspaceIsCtrlH = true;
  const std::vector<InputEvent> events = DecodeAll("\x08\x7f", ctrlH);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, 0x0008);  // Backspace
  EXPECT_EQ(events[1].key, 0x0153);  // the Delete key of a VT100
}

TEST(KeyDecoder, SequencesThatNameNoKeyAreDroppedWithoutEatingWhatFollows) {
  // Each unwanted sequence is followed directly by a letter, so a decoder that drops one byte too
  // many loses a letter, and one that stops too early adds some.
  const std::vector<InputEvent> events = DecodeAll("\x1b[?1;2c" "a" "\x1b[I" "b" "\x1b[57399u" "c");
  std::string typed;
  for (const InputEvent &e : events) {
    if (e.kind == InputKind::Key) typed.push_back(static_cast<char>(e.key));
  }
  EXPECT_EQ(typed, "abc");
}

TEST(KeyDecoder, EndlessParametersNeverStall) {
  // Two hundred digits overflow any built-in integer and never reach a final byte. What the junk
  // itself turns into is left open; only the Left after it must come out, as the last event.
  const std::string junk = "\x1b[" + std::string(200, '1');
  const std::vector<InputEvent> events = DecodeAll(junk + "\x1b[D");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), InputEvent::OfKey(0x014B));
}

TEST(KeyDecoder, EscThenAnotherEscIsTwoEscapes) {
  // Esc before a letter means Alt, but a second Esc must not be taken as a key with Alt held.
  const std::vector<InputEvent> events = DecodeAll("\x1b\x1b");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, 0x001B);
  EXPECT_EQ(events[1].key, 0x001B);
}

TEST(KeyDecoder, MouseReportsGiveTheCellFromZero) {
  // Press, drag, release and the wheel; the right button and a move with no
  // button held are nothing.
  const std::vector<InputEvent> sgr =
      DecodeAll("\x1b[<0;11;6M" "\x1b[<32;12;6M" "\x1b[<0;12;6m" "\x1b[<64;1;1M" "\x1b[<65;2;1M"
                "\x1b[<2;1;1M" "\x1b[<35;3;3M");
  // The reports give column then row, counted from 1, while MouseAt takes row then column from 0:
  // "0;11;6M" is row 5, column 10. Adding 32 to the button marks a drag, 64 and 65 are the wheel,
  // and a final small m is a release.
  const std::vector<InputEvent> expected = {
      InputEvent::MouseAt(5, 10), InputEvent::MouseAt(5, 11, InputKind::MouseDrag),
      InputEvent::MouseAt(5, 11, InputKind::MouseRelease), InputEvent::MouseAt(0, 0, InputKind::WheelUp),
      InputEvent::MouseAt(0, 1, InputKind::WheelDown)};
  EXPECT_EQ(sgr, expected);
  // In this older form each value is one byte with 32 added. "+" is 43, so column 11, and "&" is
  // 38, so row 6, which is the cell (5, 10) from zero. A button byte of "a" is 65, wheel down, and
  // "#" is 3, a release.
  const std::vector<InputEvent> x10 = DecodeAll("\x1b[M" " +&" "\x1b[M" "a!!" "\x1b[M" "#+&");
  const std::vector<InputEvent> x10Expected = {InputEvent::MouseAt(5, 10),
                                               InputEvent::MouseAt(0, 0, InputKind::WheelDown),
                                               InputEvent::MouseAt(5, 10, InputKind::MouseRelease)};
  EXPECT_EQ(x10, x10Expected);
}

TEST(KeyDecoder, KeysCursesDecodedAreNamedThroughTerminfo) {
  ScriptedInput input;
  // The first unit is a whole key by itself; the Esc before the second must add Alt to it, just as
  // it does before a plain letter.
  input.units = {kCtrlLeftCurses, 0x1b, kCtrlLeftCurses};
  KeyDecoder decoder = input.Decoder();
  EXPECT_EQ(decoder.Next(0).key, 0x2173);
  EXPECT_EQ(decoder.Next(0).key, 0x2173 | kModAlt);
}

TEST(KeyDecoder, ABracketedPasteIsOneTextAndNoKeys) {
  // Control bytes and Esc-prefixed letters inside are text, not Ctrl+Y or Alt+x.
  const std::vector<InputEvent> events = DecodeAll("a\x1b[200~ife \x19\rx\ny\r\nz\x1b[201~b");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, 'a');
  EXPECT_EQ(events[1].kind, InputKind::Paste);
  // A lone CR, a lone LF and a CR LF pair each become exactly one CR LF, so the pair must not be
  // doubled.
  EXPECT_EQ(events[1].text, "ife \x19\r\nx\r\ny\r\nz");
  EXPECT_EQ(events[2].key, 'b');
}

TEST(KeyDecoder, APasteWithoutItsEndMarkerEndsWhenInputStops) {
  // The script runs dry in the middle of the paste, and the text gathered so far must still be
  // delivered.
  const std::vector<InputEvent> events = DecodeAll("\x1b[200~abc");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, InputKind::Paste);
  EXPECT_EQ(events[0].text, "abc");
}

TEST(DecodePaste, CharactersBecomeTheirBytesOrTheWholePasteIsRefused) {
  struct Case {
    const char *what;
    std::string utf8;
    std::string bytes;
    char32_t lacking;
  };
  // The overlong form would spell "/" if it were accepted; instead its three bytes are kept one by
  // one. € has no Latin-1 byte, so even the "ok " before it is given up and the result names
  // U+20AC.
  const Case cases[] = {
      {"Latin-1 letters from UTF-8", "caf\xc3\xa9 \xc3\xb1", "caf\xe9 \xf1", 0},
      {"lone CR and LF ends become CR LF", "a\rb\nc\r\n", "a\r\nb\r\nc\r\n", 0},
      {"TAB kept", "\tx", "\tx", 0},
      {"a byte that is no UTF-8 is its Latin-1 character", "\xe9t\xe9", "\xe9t\xe9", 0},
      {"an overlong form is no character", "\xe0\x80\xaf", "\xe0\x80\xaf", 0},
      {"a character the text lacks refuses all", "ok \xe2\x82\xac", "", 0x20AC},
  };
  for (const Case &c : cases) {
    const PastedText out = DecodePaste(c.utf8);
    EXPECT_EQ(out.bytes, c.bytes) << c.what;
    // An absent lacking character reads as 0, which the table uses for a paste that was taken.
    EXPECT_EQ(out.lacking.value_or(0), c.lacking) << c.what;
  }
}

}  // namespace
}  // namespace tui
