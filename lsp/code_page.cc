#include "code_page.h"

#include <algorithm>
#include <cstring>

#include "sim/code_page.h"
#include "sim/utf8.h"

namespace lsp {
namespace {

constexpr char32_t kBmpSize = 0x10000;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char kUnmapped = '?';
constexpr char32_t kFirstUnescaped = 0x20;

// The next character of UTF-8 text at *at, which moves past it; an ill-formed
// byte reads as U+FFFD and is passed over alone.
char32_t NextCharacter(std::string_view text, size_t *at) {
  const sim::Utf8Sequence sequence = sim::DecodeUtf8(text, *at);
  if (sequence.length == 0) {
    ++*at;
    return kReplacementCharacter;
  }
  *at += sequence.length;
  return sequence.character;
}

// A character as a JSON string holds it: the quote, the backslash and the
// controls below U+0020 escaped, everything else as it is.
std::string JsonEscaped(char32_t c, const std::string &utf8) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
  }
  if (c >= kFirstUnescaped) return utf8;
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("\\u00") + kHex[c >> 4] + kHex[c & 0xF];
}

}  // namespace

// The lead byte carries the length and the highest bits, each further byte six bits: 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<CodePage> CodePage::Make(int number, std::string &error) {
  const auto numbers = sim::CodePage::Numbers();
  if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
    error = "code page " + std::to_string(number) + " is not served (437, 850 or 1252)";
    return std::nullopt;
  }
  const std::string name = "CP" + std::to_string(number);
  const sim::CodePage *table = sim::CodePage::Find(number);
  if (!table) {
    error = "the system has no conversion for " + name;
    return std::nullopt;
  }
  CodePage page;
  page.number_ = number;
  page.byteOf_.assign(kBmpSize, kNoByte);
  std::array<std::optional<char32_t>, 256> decoded;
  for (int b = 0; b < 256; ++b) {
    // A character past the BMP, or one an earlier byte already has, would not
    // come back as this byte.
    const std::optional<char32_t> c = table->CharacterOf(static_cast<uint8_t>(b));
    if (c && *c < kBmpSize && table->ByteOf(*c) == b) {
      decoded[b] = c;
      page.byteOf_[*c] = static_cast<int16_t>(b);
    }
  }
  for (int b = 0; b < 256; ++b) {
    if (!decoded[b]) {
      // An undefined byte stands for the C1 control (or Latin-1 letter) of its value.
      if (page.byteOf_[b] != kNoByte) {
        error = name + " cannot carry byte " + std::to_string(b) + " through";
        return std::nullopt;
      }
      decoded[b] = static_cast<char32_t>(b);
      page.byteOf_[b] = static_cast<int16_t>(b);
    }
    AppendUtf8(page.utf8_[b], *decoded[b]);
    const std::string escaped = JsonEscaped(*decoded[b], page.utf8_[b]);
    std::copy(escaped.begin(), escaped.end(), page.json_[b].bytes);
    page.json_[b].length = static_cast<uint8_t>(escaped.size());
  }
  return page;
}

std::string CodePage::Decode(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (const char b : bytes) {
    out += utf8_[static_cast<unsigned char>(b)];
  }
  return out;
}

void CodePage::AppendJsonString(std::string &out, std::string_view bytes) const {
  size_t length = 0;
  for (const char b : bytes) length += json_[static_cast<unsigned char>(b)].length;
  const size_t start = out.size();
  // Room for the quotes and for the last form copied whole.
  out.resize(start + length + 2 + JsonForm::kRoom);
  char *to = out.data() + start;
  *to++ = '"';
  for (const char b : bytes) {
    const JsonForm &form = json_[static_cast<unsigned char>(b)];
    std::memcpy(to, form.bytes, JsonForm::kRoom);
    to += form.length;
  }
  *to++ = '"';
  out.resize(static_cast<size_t>(to - out.data()));
}

std::string CodePage::Encode(std::string_view utf8, size_t *unmapped) const {
  std::string out;
  out.reserve(utf8.size());
  size_t lost = 0;
  for (size_t at = 0; at < utf8.size();) {
    // NextCharacter moves at forward by at least one byte on every path, so the loop needs no step
    // of its own.
    const char32_t c = NextCharacter(utf8, &at);
    if (c < kBmpSize && byteOf_[c] != kNoByte) {
      out += static_cast<char>(byteOf_[c]);
      continue;
    }
    ++lost;
    out += kUnmapped;
    if (c >= kBmpSize) out += kUnmapped;  // a surrogate pair: two UTF-16 units
  }
  if (unmapped) *unmapped = lost;
  return out;
}

}  // namespace lsp
