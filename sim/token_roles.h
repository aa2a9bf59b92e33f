// TokenRoles: what each token of a program line is, for the front ends that
// colour text (the language server's semantic tokens, vork edit's colours):
// the lexer's comments, strings, numbers and logical constants, and for names
// what the library's line class makes of them: the keyword the library chose
// the line's rule by (or a structure line's first word), a definition's name,
// the command a statement starts with, a function called.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sim {

enum class TokenRole : uint8_t { Keyword, Command, Definition, Call, Comment, String, Number, Logical };

struct RoledToken {
  TokenRole role;
  uint32_t start;  // byte offset in the line
  uint32_t length;
};

// lineRole is the library's kLineRole... of the line, keywordColumn the byte
// column of its keyword (negative: none). Tokens with no role (operators,
// other names) are left out.
std::vector<RoledToken> RoleTokens(std::string_view line, uint8_t lineRole, int keywordColumn);

}  // namespace sim
