// TextLines: a text's lines as views, without their line ends (a CR before
// the LF is the line end's), as the language server's documents count them.
#pragma once

#include <string_view>
#include <vector>

namespace drive {

// A last line without a line end counts, and so does an empty one after the
// last line end: "a\r\n" has two lines.
std::vector<std::string_view> TextLines(std::string_view text);

}  // namespace drive
