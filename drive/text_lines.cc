/*
 * Splits a text at its LFs into views of the caller's memory, which must outlive them.
 */
#include "drive/text_lines.h"

namespace drive {

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(at));
      return lines;
    }
    // With end > at, an LF at offset 0 never reads the byte before the text.
    const size_t cut = end > at && text[end - 1] == '\r' ? end - 1 : end;
    lines.push_back(text.substr(at, cut - at));
    at = end + 1;
  }
}

}  // namespace drive
