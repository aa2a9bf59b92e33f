/*
 * Gives roles to one line's tokens in a single pass, keeping their order. Comments, strings,
 * numbers and logical constants map straight across; a name's role depends on its place, the
 * line's role and the operator after it.
 */
#include "token_roles.h"

#include "kit/tool_line_class.h"
#include "program_lexer.h"

namespace sim {
namespace {

// i may lie past the last token, which gives false; only the operator's first byte is compared.
bool IsOperator(std::string_view line, const std::vector<LexToken> &tokens, size_t i, std::string_view which) {
  return i < tokens.size() && tokens[i].kind == LexKind::Operator && which.find(line[tokens[i].start]) != std::string_view::npos;
}

}  // namespace

std::vector<RoledToken> RoleTokens(std::string_view line, uint8_t lineRole, int keywordColumn) {
  const std::vector<LexToken> tokens = LexLine(line);
  const bool statement = lineRole != kLineRoleBody && lineRole != kLineRoleTooLong;
  const bool structural = lineRole != kLineRolePlain && statement;
  std::vector<RoledToken> out;
  out.reserve(tokens.size());
  auto add = [&out](TokenRole role, const LexToken &t) { out.push_back({role, t.start, t.length}); };
  for (size_t i = 0; i < tokens.size(); ++i) {
    const LexToken &t = tokens[i];
    switch (t.kind) {
      case LexKind::Comment: add(TokenRole::Comment, t); break;
      case LexKind::String: add(TokenRole::String, t); break;
      case LexKind::Number: add(TokenRole::Number, t); break;
      case LexKind::Logical: add(TokenRole::Logical, t); break;
      case LexKind::Operator: break;
      case LexKind::Name:
        // Tested first, so a keyword followed by "(" is no Call; a negative column matches no
        // token.
        if (static_cast<int>(t.start) == keywordColumn || (i == 0 && structural)) {
          add(TokenRole::Keyword, t);
        } else if (i == 1 && lineRole == kLineRoleDefines) {
          add(TokenRole::Definition, t);
        } else if (i == 0 && statement && !IsOperator(line, tokens, 1, "=.[(")) {
          // Reached on plain lines only: "x = 1" gives x no role, "x(1)" falls through to Call.
          add(TokenRole::Command, t);
        } else if (IsOperator(line, tokens, i + 1, "(")) {
          add(TokenRole::Call, t);
        }
        break;
    }
  }
  return out;
}

}  // namespace sim
