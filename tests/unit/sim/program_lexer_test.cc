// The lexer every front end colours and looks up names with.
#include "sim/program_lexer.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Each token as KIND:TEXT, parted by blanks.
std::string Tokens(std::string_view line) {
  // Indexed by the token kind's number, so the names must stay in the order of that enumeration,
  // with one for each kind.
  static constexpr const char *kNames[] = {"name", "num", "str", "rem", "log", "op"};
  std::string out;
  for (const sim::LexToken &t : sim::LexLine(line)) {
    if (!out.empty()) out += ' ';
    out += std::string(kNames[static_cast<int>(t.kind)]) + ":" + std::string(line.substr(t.start, t.length));
  }
  return out;
}

// A bracket opens a string unless it follows a name, ")" or "]", where it is a subscript; hence
// [it's] is one token and b(1)[3] is not. NOTE makes a comment only as a whole word, "&&" inside
// quotes is text, an unclosed string runs to the line's end, and "3." gives the number and a
// separate dot.
TEST(ProgramLexerTest, CutsLinesAsFoxProReadsThem) {
  const std::pair<const char *, const char *> cases[] = {
      {"  * IF 'x", "rem:* IF 'x"},
      {"note it's", "rem:note it's"},
      {"NOTEBOOK = 1", "name:NOTEBOOK op:= num:1"},
      {"x = 'a && b' && said", "name:x op:= str:'a && b' rem:&& said"},
      {"? [it's] + \"[\"", "op:? str:[it's] op:+ str:\"[\""},
      {"a[2] = b(1)[3]", "name:a op:[ num:2 op:] op:= name:b op:( num:1 op:) op:[ num:3 op:]"},
      {"IF .NOT. .T. AND x>.5", "name:IF log:.NOT. log:.T. name:AND name:x op:> num:.5"},
      {"n = 0x1F + 12.50 + 3.", "name:n op:= num:0x1F op:+ num:12.50 op:+ num:3 op:."},
      {"s = 'open", "name:s op:= str:'open"},
      {"=_fn2(m.\x82t\x82)", "op:= name:_fn2 op:( name:m op:. name:\x82t\x82 op:)"},
  };
  for (const auto &[line, tokens] : cases) EXPECT_EQ(Tokens(line), tokens) << line;
}

TEST(ProgramLexerTest, NamesAtAColumnLeaveStringsAndCommentsOut) {
  const std::string line = "DO Calc WITH 'Calc' && Calc";
  // Columns count from 0: Calc covers 3 to 6, and 7 still finds it. Column 15 is inside the quoted
  // Calc and 25 inside the one in the comment.
  EXPECT_EQ(sim::NameAtColumn(line, 4).start, 3u);
  EXPECT_EQ(sim::NameAtColumn(line, 7).start, 3u);  // just after the name
  EXPECT_FALSE(sim::NameAtColumn(line, 15));
  EXPECT_FALSE(sim::NameAtColumn(line, 25));
  EXPECT_TRUE(sim::IsCommentLine("\t* x"));
  EXPECT_FALSE(sim::IsCommentLine("x && y"));
}

}  // namespace
