/*
 * Turns the stream of bytes and curses key codes a terminal sends into input events, one for each
 * call of Next. A byte starts as a plain key, a UTF-8 character or an escape sequence, and the
 * private readers fetch as many further bytes as that form needs. The free functions decode a
 * control sequence or paste that is already complete, without reading anything. Waiting times
 * decide where a sequence ends, and a value read too far is put back for the next reader.
 * Characters outside ASCII are stored through the code page, and input that means nothing gives an
 * event of kind Nothing.
 */
#include "key_decoder.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "curses_key_names.h"
#include "key_compose.h"
#include "sim/key_code.h"
#include "sim/utf8.h"

namespace tui {
namespace {

// The character at *at, moving past it; a byte that starts no well-formed
// sequence is the Latin-1 character of its value, as a terminal that sends
// single bytes means it.
char32_t NextCharacter(std::string_view text, size_t *at) {
  const sim::Utf8Sequence sequence = sim::DecodeUtf8(text, *at);
  if (sequence.length == 0) return static_cast<unsigned char>(text[(*at)++]);
  *at += sequence.length;
  return sequence.character;
}

constexpr int kEscape = 0x1B;
constexpr int kDelete = 0x7F;
constexpr int kBackspaceByte = 0x08;
constexpr int kLineFeed = 0x0A;
constexpr int kFirstPrintable = 0x20;
// Leads from a control byte to its letter: 0x01 + 0x40 is 'A'.
constexpr int kControlToLetter = 0x40;
// A control sequence longer than this is no key report: give it up.
constexpr size_t kMaxSequence = 32;
// The first number of xterm's form CSI 27 ; modifiers ; character ~, in which the key itself
// stands in the third field.
constexpr unsigned kModifyOtherKeys = 27;
constexpr unsigned kKittyReleaseEvent = 3;
constexpr std::string_view kPasteStart = "200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr char32_t kFirstNonAscii = 0x80;

bool IsFinalByte(int u) { return u >= 0x40 && u <= 0x7E; }
bool IsContinuation(int u) { return u >= 0x80 && u <= 0xBF; }

struct TildeKey {
  unsigned number;
  std::string_view label;
};
// CSI n ~ keys, as xterm, the Linux console and VT220s number them.
constexpr TildeKey kTildeKeys[] = {
    {1, "HOME"}, {2, "INS"},  {3, "DEL"},  {4, "END"},  {5, "PGUP"}, {6, "PGDN"},
    {7, "HOME"}, {8, "END"},  {11, "F1"},  {12, "F2"},  {13, "F3"},  {14, "F4"},
    {15, "F5"},  {17, "F6"},  {18, "F7"},  {19, "F8"},  {20, "F9"},  {21, "F10"},
    {23, "F11"}, {24, "F12"},
};

struct LetterKey {
  char final;
  std::string_view label;
};
// CSI 1 ; mod X and SS3 X keys.
constexpr LetterKey kLetterKeys[] = {
    {'A', "UPARROW"}, {'B', "DNARROW"}, {'C', "RIGHTARROW"}, {'D', "LEFTARROW"},
    {'H', "HOME"},    {'F', "END"},     {'P', "F1"},         {'Q', "F2"},
    {'R', "F3"},      {'S', "F4"},      {'M', "ENTER"},
};
// SS3 keys of the numeric keypad in application mode: 'j' to 'y'.
constexpr char kKeypadFirst = 'j';
// Indexed by the distance from 'j': 'p' is 6 further on and gives '0'.
constexpr std::string_view kKeypadCharacters = "*+,-./0123456789";
// The Linux console's F1 to F5: CSI [ A to CSI [ E.
constexpr char kConsoleFunctionFirst = 'A';
constexpr char kConsoleFunctionLast = 'E';

// A parameter field: its first number (sub-parameters after ':' kept apart).
struct Field {
  std::optional<unsigned> value;
  std::optional<unsigned> sub;
};

// The whole text must be one number: empty text, a stray character or a value too large for
// unsigned gives none.
std::optional<unsigned> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<Field> SplitFields(std::string_view params) {
  std::vector<Field> fields;
  size_t start = 0;
  // The test includes the end of the text, so empty text gives one field without a value and a
  // closing ';' gives an empty last field. "97;1:3" becomes 97, then 1 with the sub-parameter 3.
  while (start <= params.size()) {
    size_t end = params.find(';', start);
    if (end == std::string_view::npos) end = params.size();
    const std::string_view field = params.substr(start, end - start);
    const size_t colon = field.find(':');
    Field f;
    f.value = ParseNumber(field.substr(0, colon));
    if (colon != std::string_view::npos) {
      const std::string_view rest = field.substr(colon + 1);
      f.sub = ParseNumber(rest.substr(0, rest.find(':')));
    }
    fields.push_back(f);
    start = end + 1;
  }
  return fields;
}

// A field that is left out and one that is empty or malformed are treated alike.
unsigned FieldOr(const std::vector<Field> &fields, size_t i, unsigned fallback) {
  return i < fields.size() && fields[i].value ? *fields[i].value : fallback;
}

InputEvent OfKey(std::optional<KeyCode> code) { return code ? InputEvent::OfKey(*code) : InputEvent{}; }

InputEvent LetterKeyEvent(char final, KeyCode modifiers) {
  for (const LetterKey &k : kLetterKeys) {
    if (k.final == final) return OfKey(NamedKey(k.label, modifiers));
  }
  return {};
}

// What a mouse report's button word says, at a cell from 0: a left press, a
// move with the left button held, a wheel turn; nothing for the rest.
InputEvent MouseEvent(unsigned button, int row, int column) {
  constexpr unsigned kButtonMask = 0x03, kModifierBits = 0x1C, kMotionBit = 0x20, kWheelBit = 0x40;
  constexpr unsigned kLeftButton = 0, kWheelUp = 0, kWheelDown = 1;
  // Shift, Alt and Ctrl do not matter for the mouse. Button word 36 is a move (32) with Shift (4);
  // without the modifier it is 32, a drag with the left button.
  const unsigned b = button & ~kModifierBits;
  // The wheel is tested first because its low bits mean directions, not buttons: 65 is the wheel
  // bit and 1, a turn down.
  if (b & kWheelBit) {
    if ((b & kButtonMask) == kWheelUp) return InputEvent::MouseAt(row, column, InputKind::WheelUp);
    if ((b & kButtonMask) == kWheelDown) return InputEvent::MouseAt(row, column, InputKind::WheelDown);
    return {};
  }
  if ((b & kButtonMask) != kLeftButton) return {};
  return InputEvent::MouseAt(row, column, (b & kMotionBit) ? InputKind::MouseDrag : InputKind::MousePress);
}

// SGR mouse: "<b;x;y" then M (press, move) or m (release); cells count from 1.
InputEvent SgrMouse(std::string_view params, char final) {
  const std::vector<Field> f = SplitFields(params.substr(1));
  if (f.size() != 3 || !f[0].value || !f[1].value || !f[2].value) return {};
  // The column comes before the row in the report: "<0;10;5M" is a left press at row 4, column 9.
  const int row = static_cast<int>(*f[2].value) - 1, column = static_cast<int>(*f[1].value) - 1;
  // The small letter alone marks a release, so the button word is not looked at.
  if (final == 'm') return InputEvent::MouseAt(row, column, InputKind::MouseRelease);
  if (final != 'M') return {};
  return MouseEvent(*f[0].value, row, column);
}

}  // namespace

// ASCII needs no code page. Any other character must have a byte in the page; if not, the event
// carries the character itself, so that the caller can name it.
InputEvent CharacterEvent(char32_t character, KeyCode modifiers, const CodePage *page) {
  if (character < kFirstNonAscii) return OfKey(CharacterKey(character, modifiers));
  if (const std::optional<uint8_t> byte = StoredByte(page, character)) return OfKey(CharacterKey(*byte, modifiers));
  InputEvent e = InputEvent::Of(InputKind::Unstorable);
  e.character = character;
  return e;
}

InputEvent DecodeControlSequence(std::string_view body, const CodePage *page) {
  if (body.empty()) return {};
  const char final = body.back();
  const std::string_view params = body.substr(0, body.size() - 1);
  // This form and the console's "[" begin with characters above ';', so both must be handled
  // before the test that drops private reports.
  if (params.starts_with('<')) return SgrMouse(params, final);
  if (params == "[" && final >= kConsoleFunctionFirst && final <= kConsoleFunctionLast) {
    return OfKey(FunctionKeyCode(final - kConsoleFunctionFirst + 1, 0));
  }
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return {};  // private reports
  const std::vector<Field> fields = SplitFields(params);
  // A missing modifier field counts as 1, which means no modifiers. In "5;5~" the first number
  // names PGUP and the second says Ctrl.
  const KeyCode modifiers = ModifiersOfParameter(FieldOr(fields, 1, 1));
  switch (final) {
    case '~': {
      const unsigned number = FieldOr(fields, 0, 0);
      if (number == kModifyOtherKeys) {
        if (fields.size() < 3 || !fields[2].value) return {};
        // "27;5;105~" is Ctrl with 'i', character 105.
        return CharacterEvent(*fields[2].value, modifiers, page);
      }
      for (const TildeKey &k : kTildeKeys) {
        if (k.number == number) return OfKey(NamedKey(k.label, modifiers));
      }
      return {};
    }
    case 'u': {
      if (fields.empty() || !fields[0].value) return {};
      // Terminals with the kitty protocol may report a key's release as well, as in "97;1:3u";
      // passing it on would type the key twice.
      if (fields.size() > 1 && fields[1].sub == kKittyReleaseEvent) return {};
      return CharacterEvent(*fields[0].value, modifiers, page);
    }
    case 'Z':
      // The label already contains Shift, so the bit is taken out lest it be added once more.
      return OfKey(NamedKey("SHIFT+TAB", modifiers & ~kModShift));
    default:
      return LetterKeyEvent(final, modifiers);
  }
}

// A paste is taken whole or not at all: the first character the page lacks is reported and the
// bytes gathered so far are dropped. CR, LF and CR LF each become one CR LF.
PastedText DecodePaste(std::string_view utf8, const CodePage *page) {
  PastedText out;
  out.bytes.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t c = NextCharacter(utf8, &i);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
      out.bytes += "\r\n";
      continue;
    }
    const std::optional<uint8_t> byte = StoredByte(page, c);
    if (!byte) {
      out.lacking = c;
      out.bytes.clear();
      return out;
    }
    out.bytes.push_back(static_cast<char>(*byte));
  }
  return out;
}

KeyDecoder::KeyDecoder(Source source, Namer namer, Options options)
    : source_(std::move(source)), namer_(std::move(namer)), options_(options) {}

// Reads go through here so that a value put back is seen first, without waiting. There is room for
// a single one.
int KeyDecoder::Take(int timeoutMs) {
  if (pending_) {
    const int u = *pending_;
    pending_.reset();
    return u;
  }
  return source_(timeoutMs);
}

InputEvent KeyDecoder::Next(int timeoutMs) {
  const int u = Take(timeoutMs);
  if (u == kNoInput) return {};
  if (u >= kCursesKeyBase) return EventOfCursesKeyName(namer_(u));
  return FromByte(u);
}

InputEvent KeyDecoder::FromByte(int byte) {
  switch (byte) {
    case kEscape:
      return AfterEscape();
    // The option swaps the roles of the two bytes: with it 0x08 is Backspace and 0x7F is Del,
    // without it 0x7F is Backspace and 0x08 is Ctrl+H.
    case kDelete:
      return OfKey(options_.backspaceIsCtrlH ? NamedKey("DEL", 0) : CharacterKey(kDelete, 0));
    case kBackspaceByte:
      return OfKey(options_.backspaceIsCtrlH ? CharacterKey(kDelete, 0) : CharacterKey('h', kModCtrl));
    case sim::kKeyTab:
    case sim::kKeyEnter:
      return OfKey(CharacterKey(static_cast<uint32_t>(byte), 0));
    case kLineFeed:
      return OfKey(CharacterKey('j', kModCtrl));
    default:
      break;
  }
  if (byte < kFirstPrintable) return OfKey(CharacterKey(static_cast<uint32_t>(byte + kControlToLetter), kModCtrl));
  if (byte < kDelete) return InputEvent::OfKey(static_cast<KeyCode>(byte));
  return Utf8(byte);
}

// The Esc key and the start of a sequence are the same byte, and only time tells them apart: when
// nothing follows within the sequence timeout, the key itself was pressed.
InputEvent KeyDecoder::AfterEscape() {
  const int u = Take(options_.sequenceTimeoutMs);
  if (u == kNoInput) return InputEvent::OfKey(sim::kKeyEscape);
  if (u == '[') return ControlSequence();
  if (u == 'O') return ShiftSequence();
  if (u == kEscape) {
    // The second Esc may start a sequence of its own, so it is left for the next call.
    PutBack(u);
    return InputEvent::OfKey(sim::kKeyEscape);
  }
  // Esc before a key: the terminal's way of sending Alt with it.
  InputEvent inner = u >= kCursesKeyBase ? EventOfCursesKeyName(namer_(u)) : FromByte(u);
  if (inner.kind != InputKind::Key) return inner;
  const uint16_t key = sim::KeyPart(inner.key);
  // Alt changes a character key's code, so the key is composed anew from its character. A control
  // code that carries the Ctrl bit is first turned back into its letter, 0x01 into 'A', and then
  // composed with both modifiers.
  if (key < kScanKeyBase) {
    const bool control = (inner.key & kModCtrl) && key < kFirstPrintable;
    const uint32_t character = control ? key + kControlToLetter : key;
    return OfKey(CharacterKey(character, static_cast<KeyCode>((inner.key & sim::kModifierMask) | kModAlt)));
  }
  // A key already expressed as a scan code keeps it and only gains the Alt bit.
  inner.key |= kModAlt;
  return inner;
}

InputEvent KeyDecoder::ControlSequence() {
  std::string body;
  while (body.size() < kMaxSequence) {
    const int u = Take(options_.sequenceTimeoutMs);
    if (u == kNoInput) return {};
    if (u >= kCursesKeyBase) {
      // A curses key cannot be part of the sequence. The broken sequence is dropped, but the key
      // is kept for the next call.
      PutBack(u);
      return {};
    }
    body.push_back(static_cast<char>(u));
    // CSI [ X: the Linux console's function keys.
    if (body == "[") continue;
    if (IsFinalByte(u)) {
      // The mouse form and the paste have their data after the final byte, so they must go on
      // reading here; the rest is complete and goes to the decoder that works on the body alone.
      if (body == "M") return LegacyMouse();
      if (body == kPasteStart) return Paste();
      return DecodeControlSequence(body, page_);
    }
  }
  return {};
}

InputEvent KeyDecoder::ShiftSequence() {
  int u = Take(options_.sequenceTimeoutMs);
  // Silence after Esc O means that the letter was typed with Alt; the capital stands for Shift.
  if (u == kNoInput) return OfKey(CharacterKey('O', kModAlt | kModShift));
  unsigned parameter = 1;
  if (u >= '1' && u <= '9') {
    // A digit before the letter is the modifier parameter: Esc O 5 P is Ctrl+F1.
    parameter = static_cast<unsigned>(u - '0');
    u = Take(options_.sequenceTimeoutMs);
    if (u == kNoInput || u >= kCursesKeyBase) return {};
  }
  if (u >= kKeypadFirst && u < kKeypadFirst + static_cast<int>(kKeypadCharacters.size())) {
    return InputEvent::OfKey(static_cast<KeyCode>(kKeypadCharacters[static_cast<size_t>(u - kKeypadFirst)]));
  }
  return LetterKeyEvent(static_cast<char>(u), ModifiersOfParameter(parameter));
}

// X10 mouse: CSI M then button, column and row, each a byte offset by 32
// (button 3 is a release).
InputEvent KeyDecoder::LegacyMouse() {
  constexpr int kOffset = 32, kRelease = 3;
  int bytes[3];
  for (int &b : bytes) {
    b = Take(options_.sequenceTimeoutMs);
    if (b == kNoInput || b >= kCursesKeyBase) return {};
  }
  const int button = bytes[0] - kOffset;
  const int row = bytes[2] - kOffset - 1, column = bytes[1] - kOffset - 1;
  // A byte below 32 would become a huge button number in the cast to unsigned.
  if (button < 0) return {};
  if (button == kRelease) return InputEvent::MouseAt(row, column, InputKind::MouseRelease);
  return MouseEvent(static_cast<unsigned>(button), row, column);
}

InputEvent KeyDecoder::Paste() {
  std::string raw;
  for (;;) {
    const int u = Take(options_.pasteTimeoutMs);
    // Silence ends the paste as well, so a lost end marker cannot hold up the input for good; what
    // has arrived is used.
    if (u == kNoInput) break;
    // A key curses decoded from pasted bytes: the bytes are gone, leave it out.
    if (u >= kCursesKeyBase) continue;
    raw.push_back(static_cast<char>(u));
    // Checked after each byte, since the marker arrives in the same stream as the text; it is cut
    // off before decoding.
    if (raw.ends_with(kPasteEnd)) {
      raw.resize(raw.size() - kPasteEnd.size());
      break;
    }
  }
  const PastedText pasted = DecodePaste(raw, page_);
  InputEvent e;
  if (pasted.lacking) {
    e.kind = InputKind::Unstorable;
    e.character = *pasted.lacking;
  } else {
    e.kind = InputKind::Paste;
    e.text = pasted.bytes;
  }
  return e;
}

InputEvent KeyDecoder::Utf8(int lead) {
  // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would lead past the last
  // Unicode character, so neither range waits for continuation bytes.
  constexpr int kTwoByteFirst = 0xC2, kThreeByteFirst = 0xE0, kFourByteFirst = 0xF0, kLast = 0xF4;
  int continuations = 0;
  if (lead >= kTwoByteFirst && lead < kThreeByteFirst) continuations = 1;
  else if (lead >= kThreeByteFirst && lead < kFourByteFirst) continuations = 2;
  else if (lead >= kFourByteFirst && lead <= kLast) continuations = 3;
  std::string sequence(1, static_cast<char>(lead));
  for (int i = 0; i < continuations; ++i) {
    const int u = Take(options_.sequenceTimeoutMs);
    if (!IsContinuation(u)) {
      // The byte that broke the sequence belongs to the next key. No input is not a byte and must
      // not be put back.
      if (u != kNoInput) PutBack(u);
      // A broken sequence names no character; a lone lead byte is a terminal
      // sending single bytes (Latin-1, say).
      if (i > 0) return {};
      break;
    }
    sequence.push_back(static_cast<char>(u));
  }
  size_t at = 0;
  const char32_t c = NextCharacter(sequence, &at);
  // For a sequence that is complete but not well formed, only its first byte was consumed, so it
  // gives nothing. A lone 0xE9 is consumed whole and stands for its Latin-1 character.
  if (at != sequence.size()) return {};
  return CharacterEvent(c, 0, page_);
}

}  // namespace tui
