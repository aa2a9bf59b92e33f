#include "script/expression.h"

#include <gtest/gtest.h>

namespace script {
namespace {

// Evaluates text; calls go to a stub that records them and gives 7.
struct Evaluation {
  bool ok = false;
  sim::FoxValue value;
  std::string error;
  std::vector<std::pair<std::string, std::vector<sim::FoxValue>>> calls;
};

Evaluation Evaluate(const char *text) {
  Evaluation result;
  ScriptScanner scanner(text);
  ScriptExpression expression;
  if (!ParseExpression(scanner, &expression, &result.error)) return result;
  if (!scanner.AtEnd()) {
    result.error = "left over: " + std::string(scanner.Rest());
    return result;
  }
  FunctionCaller stub = [&result](const std::string &name, const std::vector<sim::FoxValue> &arguments,
                                  sim::FoxValue *value, std::string *) {
    result.calls.emplace_back(name, arguments);
    *value = sim::FoxValue::Int(7);
    return true;
  };
  result.ok = EvaluateExpression(expression, stub, &result.value, &result.error);
  return result;
}

TEST(ScriptExpression, Literals) {
  struct Case {
    const char *text;
    sim::FoxValue value;
  } cases[] = {
      {"42", sim::FoxValue::Int(42)},
      {"-1", sim::FoxValue::Int(-1)},
      {"0xFFFFFFFF", sim::FoxValue::Int(-1)},  // the bit pattern
      {"0x2019", sim::FoxValue::Int(0x2019)},
      {".T.", sim::FoxValue::Bool(true)},
      {".f.", sim::FoxValue::Bool(false)},
      {"'abc'", sim::FoxValue::Text("abc")},
      {"\"\"", sim::FoxValue::Text("")},
      {"CHR(65)", sim::FoxValue::Text("A")},
      {"chr(0)", sim::FoxValue::Text(std::string(1, '\0'))},
      {"CHR(255)", sim::FoxValue::Text("\xFF")},
      {"'a' + \"b\" + CHR(13) + CHR(10)", sim::FoxValue::Text("ab\r\n")},
  };
  for (const Case &c : cases) {
    Evaluation e = Evaluate(c.text);
    EXPECT_TRUE(e.ok) << c.text << ": " << e.error;
    EXPECT_EQ(e.value, c.value) << c.text;
  }
}

TEST(ScriptExpression, CallsPassTheirArguments) {
  Evaluation e = Evaluate("VORKCALL(44, 'x' + CHR(33), 27)");
  ASSERT_TRUE(e.ok) << e.error;
  ASSERT_EQ(e.calls.size(), 1u);
  EXPECT_EQ(e.calls[0].first, "VORKCALL");
  EXPECT_EQ(e.calls[0].second,
            (std::vector<sim::FoxValue>{sim::FoxValue::Int(44), sim::FoxValue::Text("x!"), sim::FoxValue::Int(27)}));
  EXPECT_EQ(e.value, sim::FoxValue::Int(7));

  Evaluation none = Evaluate("vorkon( )");
  ASSERT_TRUE(none.ok) << none.error;
  EXPECT_EQ(none.calls[0].first, "vorkon");
  EXPECT_TRUE(none.calls[0].second.empty());

  Evaluation nested = Evaluate("VORKCALL(23, VORKVER())");
  ASSERT_TRUE(nested.ok);
  ASSERT_EQ(nested.calls.size(), 2u);
  EXPECT_EQ(nested.calls[0].first, "VORKVER");  // arguments first
}

// In "VORKCALL(1,)" the comma demands another argument, so the closing bracket is reported as a
// bad expression. An empty list such as "vorkon( )" is accepted.
TEST(ScriptExpression, Errors) {
  struct Case {
    const char *text;
    const char *error;
  } cases[] = {
      {"", "missing expression"},
      {"@", "bad expression '@'"},
      {"FOO", "unknown name 'FOO'"},
      {"VORKCALL(1, 2", "missing ')' after the arguments of 'VORKCALL'"},
      {"VORKCALL(1,)", "bad expression ')'"},
      {"CHR(256)", "CHR code out of range 256"},
      {"CHR(-1)", "CHR code out of range -1"},
      {"CHR('A')", "CHR takes an integer: CHR(n)"},
      {"CHR(65", "missing ')' after CHR(65"},
      {"'a' +", "missing expression"},
      {"'abc", "unterminated string 'abc"},
      {"12x", "bad integer '12x'"},
      {"'a' + 1", "'+' joins only character values, not 1"},
      {"VORKON() + 'a'", "'+' joins only character values, not 7"},
  };
  for (const Case &c : cases) {
    Evaluation e = Evaluate(c.text);
    EXPECT_FALSE(e.ok) << c.text;
    EXPECT_EQ(e.error, c.error) << c.text;
  }
}

// Calls nest by recursion, so a line of a million "F(" must be refused, not
// overflow the stack; a depth a person writes still works.
TEST(ScriptExpression, NestingIsBounded) {
  // Builds depth calls around a single 1: a depth of 2 gives "F(F(1))".
  auto nested = [](size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "F(";
    text += "1";
    text += std::string(depth, ')');
    return text;
  };
  Evaluation shallow = Evaluate(nested(kMaxExpressionDepth).c_str());
  EXPECT_TRUE(shallow.ok) << shallow.error;
  // One recorded call per level shows that the deepest permitted text was evaluated in full, not
  // merely parsed.
  EXPECT_EQ(shallow.calls.size(), kMaxExpressionDepth);
  // The first depth fixes the exact boundary, one past the limit; the second would exhaust the
  // stack if the limit were checked too late.
  for (size_t depth : {kMaxExpressionDepth + 1, size_t{1'000'000}}) {
    Evaluation deep = Evaluate(nested(depth).c_str());
    EXPECT_FALSE(deep.ok);
    EXPECT_EQ(deep.error, "expression nested deeper than " + std::to_string(kMaxExpressionDepth));
  }
}

}  // namespace
}  // namespace script
