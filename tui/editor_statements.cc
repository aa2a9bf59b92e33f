/*
 * Recognises the few command lines the editor carries out itself and turns each into a value of
 * the variant for the caller to act on; nothing is run here. The comment is stripped first, then
 * the leading keywords choose the operand reader, which also insists that the line ends after its
 * operand. A line with the right keywords but a wrong rest gives an error with its message, and
 * none is left for lines that begin otherwise.
 */
#include "editor_statements.h"

#include <algorithm>

#include "code_page.h"
#include "script/scanner.h"

namespace tui {
namespace {

std::string CodePageList() {
  std::string list;
  for (int n : CodePage::Numbers()) list += (list.empty() ? "" : ", ") + std::to_string(n);
  return list;
}

EditorStatement CodePageOperand(script::ScriptScanner &s) {
  int64_t number = 0;
  std::string error;
  const auto numbers = CodePage::Numbers();
  // The number is looked up while still 64 bits wide, so a huge one cannot wrap into a listed page
  // in the casts below.
  if (!s.Integer(&number, &error) || !s.AtEnd() ||
      std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
    return EditorStatementError{"code page must be one of " + CodePageList()};
  }
  if (!CodePage::Find(static_cast<int>(number))) {
    return EditorStatementError{"this system cannot convert code page " + std::to_string(number)};
  }
  return SetCodePage{static_cast<int>(number)};
}

EditorStatement OnOffOperand(script::ScriptScanner &s) {
  bool on = false;
  if (s.Keyword("ON")) on = true;
  else if (!s.Keyword("OFF")) return EditorStatementError{"expected ON or OFF"};
  if (!s.AtEnd()) return EditorStatementError{"unexpected '" + std::string(s.Rest()) + "'"};
  return SetAutoIndent{on};
}

}  // namespace

std::optional<EditorStatement> ParseEditorStatement(std::string_view line) {
  script::ScriptScanner s(script::StripComment(line));
  if (s.Keywords("SET CODEPAGE TO")) return CodePageOperand(s);
  if (s.Keywords("SET AUTOINDENT")) return OnOffOperand(s);
  if (s.Keyword("QUIT")) {
    if (!s.AtEnd()) return EditorStatementError{"unexpected '" + std::string(s.Rest()) + "'"};
    return QuitEditor{};
  }
  return std::nullopt;
}

}  // namespace tui
