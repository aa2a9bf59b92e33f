// ScriptStatement: one line of a script, parsed. ParseStatement reads the
// statement forms of the script language from a table, one row per form; the
// ScriptSession runs them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/host_callbacks.h"
#include "script/expression.h"

namespace script {

enum class StatementKind {
  Nothing,          // a blank or comment line
  SetLibrary,       // SET LIBRARY TO DOS|WIN                 name
  ReleaseLibrary,   // RELEASE LIBRARY
  Print,            // ? expr {, expr}                        expression, more
  Evaluate,         // = expr                                 expression
  FileBlock,        // FILE name  (lines up to ENDFILE)       name
  FileBytes,        // FILE name = expr                       name, expression
  EndFile,          // ENDFILE
  ModifyCommand,    // MODIFY COMMAND file                    name
  ActivateWindow,   // ACTIVATE WINDOW file                   name
  CloseWindow,      // CLOSE WINDOW file                      name
  Keyboard,         // KEYBOARD expr                          expression
  Cursor,           // CURSOR line,col                        numbers
  Select,           // SELECT line,col TO line,col            numbers
  Answer,           // ANSWER expr [KEY n]                    expression, numbers {key}
  Choose,           // CHOOSE n | CHOOSE NONE                 numbers {n}, or none
  CapsLock,         // CAPSLOCK ON|OFF                        on
  Clock,            // CLOCK yyyy-mm-dd hh:mm:ss              clock
  Screen,           // SCREEN cols,rows                       numbers
  MemoryLimit,      // MEMORY LIMIT n                         numbers {n}
  MemoryUnlimited,  // MEMORY UNLIMITED
  Idle,             // IDLE n                                 numbers {n}
  Show,             // SHOW
  Type,             // TYPE file                              name
  Log,              // LOG
  LogClear,         // LOG CLEAR
};

inline constexpr int64_t kDefaultAnswerKey = 13;  // Enter
inline constexpr int64_t kMaxIdleTicks = 10'000'000;
inline constexpr int64_t kMaxScreenCells = 255;

struct ScriptStatement {
  StatementKind kind = StatementKind::Nothing;
  std::string name;
  ScriptExpression expression;
  std::vector<ScriptExpression> more;  // ? prints a list, blank-separated
  std::vector<int64_t> numbers;
  bool on = false;
  LocalDateTime clock{};
};

// Parses one line (its comment is stripped first). False with a message for an
// unknown statement, a bad literal or a malformed operand.
bool ParseStatement(std::string_view line, ScriptStatement *statement, std::string *error);

// How a statement is written and what it does, for a help screen.
struct StatementUsage {
  std::string_view form;
  std::string_view what;
};
// Each statement form's, in the order they are tried.
std::vector<StatementUsage> StatementUsages();

// "yyyy-mm-dd hh:mm:ss", a real date from 1980 to 2099 (what DOS can hold).
bool ParseClock(std::string_view text, LocalDateTime *clock);

}  // namespace script
