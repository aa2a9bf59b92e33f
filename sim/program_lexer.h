// ProgramLexer: cuts one line of FoxPro program text into names, strings,
// comments, numbers and the rest, for the front ends that colour text or look
// for names (the language server's tokens, references and rename; vork edit's
// colours). It knows the language's words only as words: which of them are
// keywords is the library's to say.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sim {

enum class LexKind : uint8_t {
  Name,      // a letter or '_' first, then letters, digits, '_'; bytes from 0x80 are letters
  Number,    // 12, 1.5, .5, 0x1F
  String,    // '...', "...", [...] where a value may stand; an unclosed one runs to the line's end
  Comment,   // a line starting with * or NOTE, or && to the line's end
  Logical,   // .T., .F., .AND., .OR., .NOT., .NULL. and the like: a word between full stops
  Operator,  // every other byte that is not a blank
};

struct LexToken {
  LexKind kind;
  uint32_t start;   // byte offset in the line
  uint32_t length;
};

// The tokens of the line (its text without the line end), in order; blanks
// make no token. The second form fills tokens, so a caller going through many
// lines reuses one vector.
std::vector<LexToken> LexLine(std::string_view line);
void LexLine(std::string_view line, std::vector<LexToken> &tokens);

// The name the byte at column stands in, or just after it; none when there
// is none there or it lies in a string or comment.
struct NameAt {
  uint32_t start = 0;
  uint32_t length = 0;
  explicit operator bool() const { return length > 0; }
};
NameAt NameAtColumn(std::string_view line, uint32_t column);

// Whether the line holds only a comment (or nothing but blanks and a comment).
bool IsCommentLine(std::string_view line);

}  // namespace sim
