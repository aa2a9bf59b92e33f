#include "script/scanner.h"

#include <gtest/gtest.h>

#include "script/expression.h"

namespace script {
namespace {

// Quotes, double quotes and square brackets each open a string that only its own closing mark
// ends, so the apostrophe in "it's && so" does not matter. An unclosed string runs to the end of
// the line and keeps its &&.
TEST(StripComment, CommentsOutsideStringsOnly) {
  struct Case {
    const char *line;
    const char *stripped;
  } cases[] = {
      {"* a whole line", ""},
      {"   * indented", ""},
      {"? 1 && the rest", "? 1"},
      {"? 1&&no blank", "? 1"},
      {"? 'a && b'", "? 'a && b'"},
      {"? \"it's && so\" && but this goes", "? \"it's && so\""},
      {"? 'x' + \"&&\"", "? 'x' + \"&&\""},
      {"? 2 * 3", "? 2 * 3"},
      {"? 'open && never closed", "? 'open && never closed"},
      {"? [it's \"so\" && more] && gone", "? [it's \"so\" && more]"},
      {"SHOW   ", "SHOW"},
      {"", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(StripComment(c.line), c.stripped) << c.line;
}

TEST(ScriptScanner, KeywordsAreWholeWordsInAnyCase) {
  ScriptScanner s("  set Library TO dos");
  // "SE" is only the start of "set", so it does not match, and the next line still finds the whole
  // word.
  EXPECT_FALSE(s.Keyword("SE"));
  EXPECT_TRUE(s.Keywords("SET LIBRARY TO"));
  EXPECT_FALSE(s.Keywords("DOS X"));  // all or nothing
  EXPECT_TRUE(s.Keyword("DOS"));
  EXPECT_TRUE(s.AtEnd());
  ScriptScanner glued("SHOWX");
  EXPECT_FALSE(glued.Keyword("SHOW"));
  ScriptScanner punct("?VORKON()");
  // A sign needs no blank after it, unlike a word: "SHOWX" above is not SHOW.
  EXPECT_TRUE(punct.Keyword("?"));
  EXPECT_EQ(punct.Identifier(), "VORKON");
}

TEST(ScriptScanner, Names) {
  ScriptScanner s("K.PRG 'my file.prg' a=b");
  EXPECT_EQ(s.Name(), "K.PRG");
  EXPECT_EQ(s.Name(), "my file.prg");
  // The extra stop character ends the name at "=", which is left for Punct to take.
  EXPECT_EQ(s.Name("="), "a");
  EXPECT_TRUE(s.Punct('='));
  EXPECT_EQ(s.Name(), "b");
  EXPECT_EQ(s.Name(), std::nullopt);
}

// Decimal numbers must fit in 32 signed bits, but hexadecimal ones may go up to 0xFFFFFFFF, which
// stays 4294967295 at this level.
TEST(ScriptScanner, IntegerLiterals) {
  struct Case {
    const char *text;
    int64_t value;
  } good[] = {
      {"0", 0},          {"42", 42},           {"-5", -5},
      {"0x1f", 31},      {"0XFF", 255},        {"0xFFFFFFFF", 0xFFFFFFFF},
      {"2147483647", 2147483647}, {"-2147483648", -2147483648LL}, {"-0x10", -16},
  };
  for (const Case &c : good) {
    ScriptScanner s(c.text);
    int64_t n = 0;
    std::string error;
    EXPECT_TRUE(s.Integer(&n, &error)) << c.text << ": " << error;
    EXPECT_EQ(n, c.value) << c.text;
    EXPECT_TRUE(s.AtEnd());
  }
  struct Bad {
    const char *text;
    const char *error;
  } bad[] = {
      {"2147483648", "integer out of range '2147483648'"},
      {"-2147483649", "integer out of range '-2147483649'"},
      {"0x100000000", "integer out of range '0x100000000'"},
      {"99999999999999999999999", "integer out of range '99999999999999999999999'"},
      {"0x", "bad integer '0x'"},
      {"12ab", "bad integer '12ab'"},
      {"0x1G", "bad integer '0x1G'"},
  };
  for (const Bad &c : bad) {
    ScriptScanner s(c.text);
    int64_t n = 0;
    std::string error;
    EXPECT_FALSE(s.Integer(&n, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(s.position(), 0u) << "a failed read consumes nothing";
  }
  // A false return with an empty error means that no integer starts here, as opposed to one that
  // is malformed or out of range.
  ScriptScanner notInteger("- 5");
  int64_t n = 0;
  std::string error;
  EXPECT_FALSE(notInteger.Integer(&n, &error));
  EXPECT_EQ(error, "");
}

TEST(ScriptScanner, StringsAndLogicals) {
  // One scanner reads all the values in turn, so each read also has to skip the blank before it.
  // The fourth string is empty, yet counts as a successful read.
  ScriptScanner s(R"('it"s' "don't" [a 'b' "c"] '' .t. .F.)");
  std::string text, error;
  ASSERT_TRUE(s.String(&text, &error));
  EXPECT_EQ(text, "it\"s");
  ASSERT_TRUE(s.String(&text, &error));
  EXPECT_EQ(text, "don't");
  ASSERT_TRUE(s.String(&text, &error));
  EXPECT_EQ(text, "a 'b' \"c\"");
  ASSERT_TRUE(s.String(&text, &error));
  EXPECT_EQ(text, "");
  bool flag = false;
  ASSERT_TRUE(s.Logical(&flag));
  EXPECT_TRUE(flag);
  ASSERT_TRUE(s.Logical(&flag));
  EXPECT_FALSE(flag);
  ScriptScanner open("'abc");
  EXPECT_FALSE(open.String(&text, &error));
  EXPECT_EQ(error, "unterminated string 'abc");
}

}  // namespace
}  // namespace script
