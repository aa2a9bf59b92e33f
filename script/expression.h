// ScriptExpression: the expressions of the script language, parsed by
// ParseExpression and evaluated by EvaluateExpression.
//
//   expression := primary { '+' primary }        ('+' joins character values)
//   primary    := integer | .T. | .F. | 'text' | "text" | CHR(integer)
//               | name '(' [ expression { ',' expression } ] ')'
//
// CHR is folded while parsing; any other call is a library function the
// evaluator's caller runs (VORKON, VORKCALL ...).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "sim/fox_value.h"
#include "script/scanner.h"

namespace script {

struct ScriptExpression {
  enum class Kind { Literal, Call, Join };
  Kind kind = Kind::Literal;
  sim::FoxValue value;                           // Literal
  std::string function;                     // Call: the name as written
  std::vector<ScriptExpression> operands;   // Call: the arguments; Join: the parts
};

// Calls may nest this deep; the parser recurses, so a deeper line is refused.
inline constexpr size_t kMaxExpressionDepth = 64;

// Reads one expression; false with a message when there is none, it is
// malformed or it nests deeper than kMaxExpressionDepth.
bool ParseExpression(ScriptScanner &scanner, ScriptExpression *expression, std::string *error);

// Runs a library function: false with a message when it could not run.
using FunctionCaller = std::function<bool(const std::string &name, const std::vector<sim::FoxValue> &arguments,
                                          sim::FoxValue *result, std::string *error)>;

bool EvaluateExpression(const ScriptExpression &expression, const FunctionCaller &call, sim::FoxValue *result,
                        std::string *error);

}  // namespace script
