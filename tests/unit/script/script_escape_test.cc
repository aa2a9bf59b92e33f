#include "script/escape.h"

#include <gtest/gtest.h>

namespace script {
namespace {

// Only a CR directly before LF belongs to a line end: in "a\r\r\n" the first CR is shown as \r and
// the second ends the line.
TEST(ScriptEscape, TranscriptBlock) {
  struct Case {
    std::string bytes;
    const char *shown;
  } cases[] = {
      {"", ""},
      {"\r\n", "\n"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\r\nb", "a\nb\n\\ no line end\n"},
      {"abc", "abc\n\\ no line end\n"},
      {"a\rb\r\n", "a\\rb\n"},
      {"a\nb\r\n", "a\\nb\n"},
      {"a\r", "a\\r\n\\ no line end\n"},
      {"a\r\r\n", "a\\r\n"},
      {"\tx\\y\r\n", "\\tx\\\\y\n"},
      {std::string("\x01\x7F\x80\xFF", 4) + "\r\n", "\\x01\\x7F\\x80\\xFF\n"},
      {std::string(1, '\0'), "\\x00\n\\ no line end\n"},
      {"~!@#$%^&*()_+{}|:\"<>? \r\n", "~!@#$%^&*()_+{}|:\"<>? \n"},
  };
  for (const Case &c : cases) EXPECT_EQ(TranscriptBlock(c.bytes), c.shown) << EscapeInline(c.bytes);
}

TEST(ScriptEscape, TextAndInline) {
  EXPECT_EQ(EscapeText("a\r\nb"), "a\nb");
  EXPECT_EQ(EscapeInline("a\r\nb\t\\"), "a\\r\\nb\\t\\\\");
}

}  // namespace
}  // namespace script
