// What re-indentation may do to a text, checked on a text before and after:
// only the leading spaces and TABs of lines change, and with DropBlankLines set
// blank lines may go; every non-blank line keeps its bytes past its leading
// blanks, in order. Header-only, so unit tests share it with the fuzzers.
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

inline std::vector<StrippedLine> StripLines(std::string_view text) {
  std::vector<StrippedLine> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(pos, end - pos);
    const size_t first = line.find_first_not_of(" \t");
    line.remove_prefix(first == std::string_view::npos ? line.size() : first);
    const bool blank = line.empty() || line == "\n" || line == "\r\n";
    lines.push_back({line, blank});
    pos = end;
  }
  return lines;
}

// Empty when after is a sound re-indentation of before; otherwise what is wrong.
inline std::string ReindentationFault(std::string_view before, std::string_view after, bool dropBlankLines) {
  const std::vector<StrippedLine> in = StripLines(before), out = StripLines(after);
  size_t o = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i].blank && dropBlankLines && (o == out.size() || out[o].rest != in[i].rest)) continue;
    // A last line of blanks alone, with no line end, may lose them all.
    if (o == out.size() && i + 1 == in.size() && in[i].rest.empty()) continue;
    if (o == out.size()) return "line " + std::to_string(i) + " lost";
    if (in[i].rest != out[o].rest) {
      return "line " + std::to_string(i) + " changed past its leading blanks: '" + std::string(in[i].rest) +
             "' became '" + std::string(out[o].rest) + "'";
    }
    ++o;
  }
  if (o != out.size()) return "lines added at the end";
  return {};
}

}  // namespace vork_fuzz
