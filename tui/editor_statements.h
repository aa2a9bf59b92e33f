// The statements the editor runs itself, in the command window and the
// start-up script, before the script layer sees a line: its settings and
// QUIT. Keywords as the script layer reads them (any letter case, cut to four
// letters or more).
//
//   SET CODEPAGE TO 437|850|1252   the code page the text's bytes stand in
//   SET AUTOINDENT ON|OFF          Enter keeps the line's indentation
//   QUIT                           quits, asking about modified windows
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "script/statement.h"

namespace tui {

struct SetCodePage {
  int number;
};
struct SetAutoIndent {
  bool on;
};
struct QuitEditor {};
// The line is one of these statements but wrong: the message says why.
struct EditorStatementError {
  std::string message;
};

using EditorStatement = std::variant<SetCodePage, SetAutoIndent, QuitEditor, EditorStatementError>;

// The editor's statements as the help lists them.
inline constexpr script::StatementUsage kEditorStatementUsages[] = {
    {"SET CODEPAGE TO 437|850|1252", "the code page the text's bytes stand in"},
    {"SET AUTOINDENT ON|OFF", "Enter keeps the line's indentation"},
    {"QUIT", "quit, asking about modified windows"},
};

// None: no statement of the editor's (the script layer runs the line).
std::optional<EditorStatement> ParseEditorStatement(std::string_view line);

}  // namespace tui
