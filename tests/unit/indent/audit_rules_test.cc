// Rule cases that once went wrong.
#include <string>

#include <gtest/gtest.h>

#include "engine_driver.h"

using namespace vorkdemo;

namespace {

using indent_test::RunEngineOverText;
using indent_test::StripLeadingBlanks;
using vork_test::CrLf;

constexpr IndentSettings kTwoSpaces{2, ' ', 0};

TEST(AuditRules, TextLineEndingInSemicolonStillEndsAtItsEndText) {
  // The ";" of the TEXT line must not open a continuation that text mode then
  // never closes: that swallowed ENDTEXT and left the rest of the file as text.
  const std::string expected = CrLf(
      "IF a\n"
      "  TEXT ;\n"
      "  body\n"
      "  ENDTEXT\n"
      "  x = 1\n"
      "ENDIF\n");
  EXPECT_EQ(RunEngineOverText(StripLeadingBlanks(expected), kTwoSpaces).text, expected);
}

}  // namespace
