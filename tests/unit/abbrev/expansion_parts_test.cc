// The pieces of an expansion that need no host: keys, prompt statement
// rewrites, prompt reuse, cursor placement, numbering and the table's size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "abbrev/abbreviation_table.h"
#include "abbrev/abbreviation_word.h"
#include "abbrev/cursor_placement.h"
#include "abbrev/prompt_fields.h"
#include "abbrev/rest_of_line.h"
#include "settings/settings_state.h"

using namespace vorkdemo;

namespace {

// The key is the word between "~" and a space, and Word() gives it back without that frame. Only a
// to z change: "_", "[" and "{" stay as typed, and so does the byte 0xE1, whatever letter a code
// page puts there.
TEST(LookupKey, UpperCasesOnlyLetters) {
  EXPECT_EQ(MakeLookupKey("ife").View(), "~IFE ");
  EXPECT_EQ(MakeLookupKey("Hdrp").View(), "~HDRP ");
  EXPECT_EQ(MakeLookupKey("a_[{").View(), "~A_[{ ");
  EXPECT_EQ(MakeLookupKey("\xE1xy").View(), "~\xE1XY ");
  EXPECT_EQ(MakeLookupKey("ife").Word(), "IFE");
}

// The test is a plain lower bound on the byte taken as unsigned, so 0xFF counts as a word
// character even where char is signed. "@" is 0x40, one below the bound, and ends a word just as
// digits and blanks do.
TEST(LookupKey, WordCharactersStartAt0x41) {
  for (char c : std::string("AZaz_[]^{}|~\\`\x7F\xFF")) EXPECT_TRUE(IsWordChar(c)) << int(c);
  for (char c : std::string("09 .,(@\t\r\n")) EXPECT_FALSE(IsWordChar(c)) << int(c);
}

struct RewriteCase {
  const char *statement;
  int kind;
  const char *prompt;
  bool closed;
  const char *expected;
};

// The character before the comma becomes the kind, and whatever followed the comma is replaced, so
// "0,'old prompt' and more" turns into "1,'x'". The quote is chosen in the order ', then ", then [
// ]. When the prompt holds all of them, its "]" is dropped: it's "a[1]" is passed as [it's "a[1"].
// With closed false the closing quote is left off.
TEST(PromptStatement, RewritesKindAndQuotedPrompt) {
  const RewriteCase cases[] = {
      {"DO ASK WITH 0,", 2, "Table name", true, "DO ASK WITH 2,'Table name'"},
      {"DO ASK WITH 0,'old prompt' and more", 1, "x", true, "DO ASK WITH 1,'x'"},
      {"DO ASK WITH 0,", 1, "", true, "DO ASK WITH 1,''"},
      {"DO ASK WITH 0,", 2, "half", false, "DO ASK WITH 2,'half"},
      // A quote inside the prompt picks another, so no prompt can end the text early.
      {"DO ASK WITH 0,", 2, "Customer's name", true, "DO ASK WITH 2,\"Customer's name\""},
      {"DO ASK WITH 0,", 2, "it's \"x\"", true, "DO ASK WITH 2,[it's \"x\"]"},
      {"DO ASK WITH 0,", 2, "it's \"a[1]\"", true, "DO ASK WITH 2,[it's \"a[1\"]"},
      {"DO ASK WITH 0,", 1, "it's", false, "DO ASK WITH 1,\"it's"},
  };
  for (const RewriteCase &c : cases) {
    // A new zeroed buffer for each case keeps the tail of a longer statement from showing up in
    // the next one.
    char statement[kPromptStatementSize] = {};
    std::strcpy(statement, c.statement);
    int comma = FindPromptComma(statement, kPromptStatementSize);
    ASSERT_GT(comma, 0) << c.statement;
    RewritePromptStatement(statement, kPromptStatementSize, comma, c.kind, c.prompt, c.closed);
    EXPECT_STREQ(statement, c.expected);
  }
}

// A comma at index 0 has no character before it to take the kind, so it counts as no comma at all.
// Index 79 is the last one searched.
TEST(PromptStatement, CommaMustStandInTheFirst80AndNotFirst) {
  char statement[kPromptStatementSize] = {};
  EXPECT_EQ(FindPromptComma(statement, kPromptStatementSize), -1);
  std::strcpy(statement, ",DO ASK");
  EXPECT_EQ(FindPromptComma(statement, kPromptStatementSize), -1);
  // The fill also overwrites the comma left at index 0, so the one at index 79 is the only comma
  // in the buffer.
  std::memset(statement, 'X', 79);
  statement[79] = ',';
  EXPECT_EQ(FindPromptComma(statement, kPromptStatementSize), 79);
  statement[79] = 'X';
  statement[80] = ',';
  EXPECT_EQ(FindPromptComma(statement, kPromptStatementSize), -1);
}

// A prompt of 300 characters is cut so that the closing quote and the ending zero still fit: the
// zero takes the last byte of the field and the quote the one before it. Cutting without that
// reserve would leave the statement's string open.
TEST(PromptStatement, LongPromptIsCutToTheField) {
  char statement[kPromptStatementSize + 1] = {};
  std::memset(statement, 'X', 79);
  statement[78] = '0';
  statement[79] = ',';
  statement[kPromptStatementSize] = '!';  // guard byte past the field
  std::string prompt(300, 'p');
  RewritePromptStatement(statement, kPromptStatementSize, 79, 1, prompt, true);
  EXPECT_EQ(statement[kPromptStatementSize - 1], 0);
  EXPECT_EQ(statement[kPromptStatementSize - 2], '\'');
  EXPECT_EQ(statement[78], '1');
  EXPECT_EQ(statement[kPromptStatementSize], '!');
  // Without a closing quote its byte goes to the prompt, so the last character before the zero is
  // now a "p".
  RewritePromptStatement(statement, kPromptStatementSize, 79, 2, prompt, false);
  EXPECT_EQ(statement[kPromptStatementSize - 1], 0);
  EXPECT_EQ(statement[kPromptStatementSize - 2], 'p');
}

// The first two numbers of a field are the place and length of its prompt in the text. A new
// prompt matches when it begins with the whole earlier one, so "NAMES" matches "Name" while the
// shorter "Nam" does not.
TEST(PromptReuse, EarlierPromptMatchesTheBeginningIgnoringCase) {
  std::string text = "Name|Names|";
  PromptField fields[] = {{0, 4, 0, 3}};  // "Name"
  struct Case {
    const char *prompt;
    bool matches;
  } cases[] = {{"name", true}, {"NAMES", true}, {"Name", true}, {"Nam", false}, {"Game", false}, {"", false}};
  for (const Case &c : cases) EXPECT_EQ(FindEarlierPrompt(fields, text, c.prompt) != nullptr, c.matches) << c.prompt;
}

// By the rule of beginnings an empty prompt would match every later one. It is therefore compared
// only with other empty prompts: "x" finds nothing although field 0 is empty.
TEST(PromptReuse, EmptyPromptMatchesOnlyAnEmptyOne) {
  PromptField fields[] = {{0, 0, 0, 2}, {0, 3, 2, 1}};
  EXPECT_EQ(FindEarlierPrompt(fields, "abc", ""), &fields[0]);
  EXPECT_EQ(FindEarlierPrompt(fields, "abc", "ABCD"), &fields[1]);
  EXPECT_EQ(FindEarlierPrompt(fields, "abc", "x"), nullptr);
}

TEST(PromptReuse, BitFiveIsClearedForEveryByte) {
  // "@" (0x40) and "`" (0x60) differ only in bit 0x20, so they compare equal.
  PromptField fields[] = {{0, 2, 0, 1}};
  EXPECT_NE(FindEarlierPrompt(fields, "a@", "A`"), nullptr);
}

// "##" gives kind 1 and also closes a field, while "<<" gives kind 2 and needs ">>" to close it.
// Two different characters are no pair, so their kind is 0.
TEST(PromptPairs, KindsAndClosings) {
  EXPECT_EQ(PromptFieldKind('#', '#'), 1);
  EXPECT_EQ(PromptFieldKind('<', '<'), 2);
  EXPECT_EQ(PromptFieldKind('>', '>'), 0);
  EXPECT_EQ(PromptFieldKind('<', '#'), 0);
  EXPECT_TRUE(ClosesPromptField('#', '#'));
  EXPECT_TRUE(ClosesPromptField('>', '>'));
  EXPECT_FALSE(ClosesPromptField('<', '<'));
}

// The backCount is the distance from the end of the output to the cursor. With passLeft set it
// stays 0, and a Left key brings the cursor inside the added parenthesis instead.
struct PlacementCase {
  std::string output;
  bool noAutoClose;
  std::string expected;
  uint16_t backCount;
  bool passLeft;
};

// With automatic closing, the text after the last "(" gives way to ")", unless ")" already
// follows. Without it the text stays and the cursor goes back: "a(b) + c(d, e)" has 14 characters,
// the last "(" ends at 9, so the count is 5. When there is no parenthesis, the last 0xFB becomes a
// space, and an earlier one stays in the text.
TEST(CursorPlacement, ParenthesisAndCursorMark) {
  const PlacementCase cases[] = {
      {"=MESSAGEBOX(", false, "=MESSAGEBOX()", 0, true},
      {"x = f()", false, "x = f()", 0, false},
      {"a(b) + c(d, e)", false, "a(b) + c()", 0, true},
      {"a(b) + c(d, e)", true, "a(b) + c(d, e)", 5, false},
      {"SELECT (", true, "SELECT (", 0, false},
      {"IF \xFB\r\nENDIF", false, "IF  \r\nENDIF", 8, false},
      {"\xFB a \xFB b", false, "\xFB a   b", 3, false},
      {"f(\xFB", false, "f()", 0, true},
      {"plain", false, "plain", 0, false},
      {"", false, "", 0, false},
  };
  for (const PlacementCase &c : cases) {
    // The buffer must be larger than the output, because the closing parenthesis can add a byte:
    // "=MESSAGEBOX(" grows from 12 to 13.
    char buffer[64] = {};
    std::memcpy(buffer, c.output.data(), c.output.size());
    CursorPlacement placement = PlaceCursor(buffer, static_cast<uint16_t>(c.output.size()), c.noAutoClose);
    EXPECT_EQ(std::string(buffer, placement.length), c.expected) << c.output;
    EXPECT_EQ(placement.backCount, c.backCount) << c.output;
    EXPECT_EQ(placement.passLeft, c.passLeft) << c.output;
  }
}

// The counter is raised before it is written, so 0 gives 1 first. It has eight bits: from 254 the
// three marks become 255, 0 and 1.
TEST(RestOfLineNumbers, EachHashTakesTheNextNumberAndWrapsAfter255) {
  char buffer[64] = {};
  ExpansionOutput output(buffer, sizeof buffer);
  uint8_t counter = 0;
  WriteNumberedRest("x# = #", counter, output);
  EXPECT_EQ(std::string(buffer, output.Length()), "x1 = 2");
  counter = 254;
  ExpansionOutput wrap(buffer, sizeof buffer);
  WriteNumberedRest("#|#|#", counter, wrap);
  EXPECT_EQ(std::string(buffer, wrap.Length()), "255|0|1");
}

// Filling the buffer exactly is no overflow; only the fifth character sets the flag. Later calls
// must leave the bytes alone, and the two "!" after the capacity show that they do.
TEST(ExpansionOutputBuffer, NeverWritesPastItsCapacity) {
  char buffer[6] = {0, 0, 0, 0, '!', '!'};
  ExpansionOutput output(buffer, 4);
  output.Append("abc");
  output.Put('d');
  EXPECT_FALSE(output.Overflowed());
  output.Put('e');
  EXPECT_TRUE(output.Overflowed());
  output.Append("fg");
  output.Repeat(0, 2);
  EXPECT_EQ(std::string(buffer, 6), "abcd!!");
}

// For 65519 the sum is 65504 + 16 = 65520. For 65520 it would be 65536, which no longer fits in
// sixteen bits, so the size stops at 65535.
TEST(AbbreviationTableSize, RoundsDownTo16AndAdds16WithinSixteenBits) {
  EXPECT_EQ(TableAllocationSize(1), 16);
  EXPECT_EQ(TableAllocationSize(15), 16);
  EXPECT_EQ(TableAllocationSize(16), 32);
  EXPECT_EQ(TableAllocationSize(65519), 65520);
  EXPECT_EQ(TableAllocationSize(65520), 65535);
  EXPECT_EQ(TableAllocationSize(65535), 65535);
}

}  // namespace
