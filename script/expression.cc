#include "script/expression.h"

#include <cctype>

namespace script {
namespace {

constexpr std::string_view kChr = "CHR";
constexpr int64_t kLastCharacterCode = 0xFF;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

ScriptExpression Literal(sim::FoxValue value) {
  ScriptExpression e;
  e.value = std::move(value);
  return e;
}

// A hex literal above 0x7FFFFFFF stands for its 32-bit pattern.
int32_t AsInt32(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(n)); }

bool ParseChr(ScriptScanner &scanner, ScriptExpression *out, std::string *error) {
  int64_t code = 0;
  if (!scanner.Punct('(') || !scanner.Integer(&code, error)) {
    if (error->empty()) *error = "CHR takes an integer: CHR(n)";
    return false;
  }
  if (!scanner.Punct(')')) {
    *error = "missing ')' after CHR(" + std::to_string(code);
    return false;
  }
  if (code < 0 || code > kLastCharacterCode) {
    *error = "CHR code out of range " + std::to_string(code);
    return false;
  }
  *out = Literal(sim::FoxValue::Text(std::string(1, static_cast<char>(code))));
  return true;
}

bool ParseExpressionAt(ScriptScanner &scanner, size_t depth, ScriptExpression *expression, std::string *error);

bool ParseCall(ScriptScanner &scanner, size_t depth, std::string name, ScriptExpression *out, std::string *error) {
  if (!scanner.Punct('(')) {
    *error = "unknown name '" + name + "'";
    return false;
  }
  if (depth >= kMaxExpressionDepth) {
    *error = "expression nested deeper than " + std::to_string(kMaxExpressionDepth);
    return false;
  }
  out->kind = ScriptExpression::Kind::Call;
  out->function = std::move(name);
  if (scanner.Punct(')')) return true;
  do {
    ScriptExpression argument;
    if (!ParseExpressionAt(scanner, depth + 1, &argument, error)) return false;
    out->operands.push_back(std::move(argument));
  } while (scanner.Punct(','));
  if (!scanner.Punct(')')) {
    *error = "missing ')' after the arguments of '" + out->function + "'";
    return false;
  }
  return true;
}

bool ParsePrimary(ScriptScanner &scanner, size_t depth, ScriptExpression *out, std::string *error) {
  int64_t n = 0;
  std::string text;
  bool flag = false;
  if (scanner.Integer(&n, error)) {
    *out = Literal(sim::FoxValue::Int(AsInt32(n)));
    return true;
  }
  if (!error->empty()) return false;
  if (scanner.String(&text, error)) {
    *out = Literal(sim::FoxValue::Text(std::move(text)));
    return true;
  }
  if (!error->empty()) return false;
  if (scanner.Logical(&flag)) {
    *out = Literal(sim::FoxValue::Bool(flag));
    return true;
  }
  if (std::optional<std::string> name = scanner.Identifier()) {
    if (SameName(*name, kChr)) return ParseChr(scanner, out, error);
    return ParseCall(scanner, depth, std::move(*name), out, error);
  }
  std::string_view rest = scanner.Rest();
  *error = rest.empty() ? "missing expression" : "bad expression '" + std::string(rest) + "'";
  return false;
}

bool ParseExpressionAt(ScriptScanner &scanner, size_t depth, ScriptExpression *expression, std::string *error) {
  error->clear();
  ScriptExpression first;
  if (!ParsePrimary(scanner, depth, &first, error)) return false;
  if (!scanner.PeekPunct('+')) {
    *expression = std::move(first);
    return true;
  }
  ScriptExpression join;
  join.kind = ScriptExpression::Kind::Join;
  join.operands.push_back(std::move(first));
  while (scanner.Punct('+')) {
    ScriptExpression part;
    if (!ParsePrimary(scanner, depth, &part, error)) return false;
    join.operands.push_back(std::move(part));
  }
  *expression = std::move(join);
  return true;
}

}  // namespace

bool ParseExpression(ScriptScanner &scanner, ScriptExpression *expression, std::string *error) {
  return ParseExpressionAt(scanner, 0, expression, error);
}

bool EvaluateExpression(const ScriptExpression &expression, const FunctionCaller &call, sim::FoxValue *result,
                        std::string *error) {
  switch (expression.kind) {
    case ScriptExpression::Kind::Literal:
      *result = expression.value;
      return true;
    case ScriptExpression::Kind::Call: {
      std::vector<sim::FoxValue> arguments(expression.operands.size());
      for (size_t i = 0; i < arguments.size(); ++i) {
        if (!EvaluateExpression(expression.operands[i], call, &arguments[i], error)) return false;
      }
      return call(expression.function, arguments, result, error);
    }
    case ScriptExpression::Kind::Join: {
      std::string joined;
      for (const ScriptExpression &part : expression.operands) {
        sim::FoxValue value;
        if (!EvaluateExpression(part, call, &value, error)) return false;
        if (value.type != sim::FoxValue::Type::Character) {
          *error = "'+' joins only character values, not " + sim::FormatFoxValue(value);
          return false;
        }
        joined += value.text;
      }
      *result = sim::FoxValue::Text(std::move(joined));
      return true;
    }
  }
  return false;
}

}  // namespace script
