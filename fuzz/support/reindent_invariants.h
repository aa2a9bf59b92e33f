// What re-indentation may do to a text, checked on a text before and after:
// only the leading spaces and TABs of lines change, and with DropBlankLines set
// blank lines may go; every non-blank line keeps its bytes past its leading
// blanks, in order. The line shifts are held to the same with their wider
// blanks. Header-only, so unit tests share it with the fuzzers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vork_fuzz {

// A line (split after each LF) with its leading blanks taken off, and whether
// nothing but its line end is left.
struct StrippedLine {
  std::string_view rest;
  bool blank = false;
};

// What counts as indentation: spaces and TABs for re-indentation; for the line
// shifts any byte of code 32 or less, but never a line end.
enum class Blanks { SpacesAndTabs, ControlCodes };

inline bool IsIndentation(std::string_view line, size_t at, Blanks blanks) {
  constexpr unsigned char kLastBlank = 0x20;
  const char c = line[at];
  if (blanks == Blanks::SpacesAndTabs) return c == ' ' || c == '\t';
  const bool lineEnd = c == '\n' || (c == '\r' && at + 1 < line.size() && line[at + 1] == '\n');
  return static_cast<unsigned char>(c) <= kLastBlank && !lineEnd;
}

inline std::vector<StrippedLine> StripLines(std::string_view text, Blanks blanks = Blanks::SpacesAndTabs) {
  std::vector<StrippedLine> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(pos, end - pos);
    size_t first = 0;
    while (first < line.size() && IsIndentation(line, first, blanks)) ++first;
    line.remove_prefix(first);
    const bool blank = line.empty() || line == "\n" || line == "\r\n";
    lines.push_back({line, blank});
    pos = end;
  }
  return lines;
}

// Bytes as C writes them, for messages: control characters in \xHH.
inline std::string Escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  constexpr unsigned char kFirstPrintable = 0x20, kLastPrintable = 0x7E;
  std::string out;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= kFirstPrintable && u <= kLastPrintable && c != '\\') {
      out += c;
    } else {
      out += {'\\', 'x', kHex[u >> 4], kHex[u & 0xF]};
    }
  }
  return out;
}

// Empty when after is a sound re-indentation of before; otherwise what is wrong.
inline std::string ReindentationFault(std::string_view before, std::string_view after, bool dropBlankLines,
                                      Blanks blanks = Blanks::SpacesAndTabs) {
  const std::vector<StrippedLine> in = StripLines(before, blanks), out = StripLines(after, blanks);
  size_t o = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i].blank && dropBlankLines && (o == out.size() || out[o].rest != in[i].rest)) continue;
    // A last line of blanks alone, with no line end, may lose them all.
    if (o == out.size() && i + 1 == in.size() && in[i].rest.empty()) continue;
    if (o == out.size()) return "line " + std::to_string(i) + " lost";
    if (in[i].rest != out[o].rest) {
      return "line " + std::to_string(i) + " changed past its leading blanks: '" + Escaped(in[i].rest) +
             "' became '" + Escaped(out[o].rest) + "'";
    }
    ++o;
  }
  if (o != out.size()) return "lines added at the end";
  return {};
}

}  // namespace vork_fuzz
