// How a transcript writes bytes: CR LF as a line break, a lone CR as \r, a
// lone LF as \n, TAB as \t, a backslash as \\, any other byte below 32 or from
// 127 up as \xHH; all else as it is.
#pragma once

#include <string>
#include <string_view>

namespace script {

// The bytes as lines (CR LF a line break), with no line break added.
std::string EscapeText(std::string_view bytes);
// The bytes on one line: CR LF too is written \r\n.
std::string EscapeInline(std::string_view bytes);
// A window's or file's text as SHOW and TYPE print it: EscapeText, and a text
// that is not empty and does not end with CR LF followed by a line break and
// the line "\ no line end".
std::string TranscriptBlock(std::string_view bytes);

}  // namespace script
