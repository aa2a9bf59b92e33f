#include "script/escape.h"

namespace script {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNoLineEnd = "\\ no line end\n";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kNibbleBits = 4;
constexpr unsigned char kNibbleMask = 0x0F;

void AppendEscaped(std::string &out, unsigned char c) {
  switch (c) {
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\\': out += "\\\\"; return;
    default: break;
  }
  if (c < kFirstPrintable || c >= kDelete) {
    out += "\\x";
    out += kHexDigits[c >> kNibbleBits];
    out += kHexDigits[c & kNibbleMask];
    return;
  }
  out += static_cast<char>(c);
}

std::string Escape(std::string_view bytes, bool lineBreaks) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (lineBreaks && bytes.substr(i, kLineEnd.size()) == kLineEnd) {
      out += '\n';
      ++i;
      continue;
    }
    AppendEscaped(out, static_cast<unsigned char>(bytes[i]));
  }
  return out;
}

}  // namespace

std::string EscapeText(std::string_view bytes) { return Escape(bytes, true); }

std::string EscapeInline(std::string_view bytes) { return Escape(bytes, false); }

std::string TranscriptBlock(std::string_view bytes) {
  std::string out = EscapeText(bytes);
  if (!bytes.empty() && !bytes.ends_with(kLineEnd)) {
    out += '\n';
    out += kNoLineEnd;
  }
  return out;
}

}  // namespace script
