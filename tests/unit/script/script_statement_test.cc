#include "script/statement.h"

#include <gtest/gtest.h>

namespace script {
namespace {

// A refused line marks the test as failed but does not stop it, so the caller still gets a
// statement and goes on to compare it.
ScriptStatement Parse(const char *line) {
  ScriptStatement statement;
  std::string error;
  EXPECT_TRUE(ParseStatement(line, &statement, &error)) << line << ": " << error;
  return statement;
}

std::string ErrorOf(const char *line) {
  ScriptStatement statement;
  std::string error;
  EXPECT_FALSE(ParseStatement(line, &statement, &error)) << line;
  return error;
}

// Keywords match in any letter case and may be cut short, as MODI and modif for MODIFY; the Errors
// table shows that MOD is too short. A library name comes back in capitals (dos gives DOS), while
// a file name keeps its case and loses its quotes.
TEST(ScriptStatement, FormsAndOperands) {
  struct Case {
    const char *line;
    StatementKind kind;
    std::string name;
    // Operands in the order written, so SELECT 0,1 TO 2,3 gives {0, 1, 2, 3}. An ANSWER without
    // KEY still holds one number, the default key, whereas CHOOSE NONE holds none.
    std::vector<int64_t> numbers;
  } cases[] = {
      {"", StatementKind::Nothing, "", {}},
      {"  * comment", StatementKind::Nothing, "", {}},
      {"&& comment", StatementKind::Nothing, "", {}},
      {"set library to dos", StatementKind::SetLibrary, "DOS", {}},
      {"SET LIBRARY TO Win  && the other", StatementKind::SetLibrary, "WIN", {}},
      {"SET LIBRARY TO", StatementKind::SetLibrary, "", {}},
      {"RELEASE LIBRARY", StatementKind::ReleaseLibrary, "", {}},
      {"FILE K.PRG", StatementKind::FileBlock, "K.PRG", {}},
      {"FILE 'my file.prg'", StatementKind::FileBlock, "my file.prg", {}},
      {"FILE K.PRG = 'a' + CHR(13)", StatementKind::FileBytes, "K.PRG", {}},
      {"FILE K.PRG='x'", StatementKind::FileBytes, "K.PRG", {}},
      {"endfile", StatementKind::EndFile, "", {}},
      {"Modify Command k.prg", StatementKind::ModifyCommand, "k.prg", {}},
      {"ACTIVATE WINDOW K.PRG", StatementKind::ActivateWindow, "K.PRG", {}},
      {"CLOSE WINDOW K.PRG", StatementKind::CloseWindow, "K.PRG", {}},
      {"MODI COMM k.prg", StatementKind::ModifyCommand, "k.prg", {}},
      {"modif command k.prg", StatementKind::ModifyCommand, "k.prg", {}},
      {"ACTI WIND K.PRG", StatementKind::ActivateWindow, "K.PRG", {}},
      {"CLOS WIND K.PRG", StatementKind::CloseWindow, "K.PRG", {}},
      {"MEMO UNLI", StatementKind::MemoryUnlimited, "", {}},
      {"CURSOR 3, 4", StatementKind::Cursor, "", {3, 4}},
      {"SELECT 0,1 TO 2,3", StatementKind::Select, "", {0, 1, 2, 3}},
      {"ANSWER 'x'", StatementKind::Answer, "", {kDefaultAnswerKey}},
      {"ANSWER 'x' key 27", StatementKind::Answer, "", {27}},
      {"CHOOSE 2", StatementKind::Choose, "", {2}},
      {"CHOOSE NONE", StatementKind::Choose, "", {}},
      {"SCREEN 80,50", StatementKind::Screen, "", {80, 50}},
      {"MEMORY LIMIT 0x1000", StatementKind::MemoryLimit, "", {4096}},
      {"MEMORY UNLIMITED", StatementKind::MemoryUnlimited, "", {}},
      {"IDLE 5460", StatementKind::Idle, "", {5460}},
      {"show", StatementKind::Show, "", {}},
      {"TYPE K.BAK", StatementKind::Type, "K.BAK", {}},
      {"LOG", StatementKind::Log, "", {}},
      {"Log Clear", StatementKind::LogClear, "", {}},
  };
  for (const Case &c : cases) {
    ScriptStatement st = Parse(c.line);
    EXPECT_EQ(st.kind, c.kind) << c.line;
    EXPECT_EQ(st.name, c.name) << c.line;
    EXPECT_EQ(st.numbers, c.numbers) << c.line;
  }
  EXPECT_TRUE(Parse("CAPSLOCK on").on);
  EXPECT_FALSE(Parse("CAPSLOCK OFF").on);
}

TEST(ScriptStatement, ExpressionsKeepStringsWhole) {
  ScriptStatement print = Parse("? 'a && b' && comment");
  EXPECT_EQ(print.kind, StatementKind::Print);
  EXPECT_EQ(print.expression.value, sim::FoxValue::Text("a && b"));
  ScriptStatement keys = Parse("KEYBOARD \"{CTRL+Y}*\"");
  EXPECT_EQ(keys.kind, StatementKind::Keyboard);
  EXPECT_EQ(keys.expression.value, sim::FoxValue::Text("{CTRL+Y}*"));
  EXPECT_EQ(Parse("=VORKON()").kind, StatementKind::Evaluate);
  EXPECT_EQ(Parse("?VORKVER()").expression.function, "VORKVER");
  ScriptStatement list = Parse("? 'word', VORKCALL(6, 1), .T.");
  ASSERT_EQ(list.more.size(), 2u);
  EXPECT_EQ(list.more[0].function, "VORKCALL");
  EXPECT_EQ(list.more[1].value, sim::FoxValue::Bool(true));
}

// The message shows how far the parser got. MODIFY K.PRG lacks its second keyword and is an
// unknown statement, while MODIFY COMMAND is recognised and lacks only its name. 10000001 is read
// and then fails the tick limit, but 99999999999 already fails as an integer. A print takes a
// list, whereas = takes one expression and refuses the comma.
TEST(ScriptStatement, Errors) {
  struct Case {
    const char *line;
    const char *error;
  } cases[] = {
      {"FROB 1", "unknown statement 'FROB'"},
      {"SHOWX", "unknown statement 'SHOWX'"},
      {"SHOW me", "unexpected 'me'"},
      {"MODIFY COMMAND", "missing name"},
      {"MODIFY K.PRG", "unknown statement 'MODIFY'"},
      {"MOD COMMAND K.PRG", "unknown statement 'MOD'"},
      {"MODIFYS COMMAND K.PRG", "unknown statement 'MODIFYS'"},
      {"FILE", "missing file name"},
      {"FILE K.PRG =", "missing expression"},
      {"CURSOR 1", "missing ','"},
      {"CURSOR -1,0", "line out of range -1 (0 to 2147483647)"},
      {"CURSOR 1,x", "missing column"},
      {"SELECT 0,0 2,2", "missing TO"},
      {"CHOOSE -1", "item index out of range -1 (0 to 2147483647)"},
      {"CAPSLOCK MAYBE", "expected ON or OFF"},
      {"SCREEN 0,25", "columns out of range 0 (1 to 255)"},
      {"SCREEN 80,256", "rows out of range 256 (1 to 255)"},
      {"IDLE 10000001", "tick count out of range 10000001 (0 to 10000000)"},
      {"IDLE 99999999999", "integer out of range '99999999999'"},
      {"ANSWER 'x' KEY", "missing key"},
      {"? 1 2", "unexpected '2'"},
      {"? 1,", "missing expression"},
      {"= 1, 2", "unexpected ', 2'"},
      {"? 'abc", "unterminated string 'abc"},
      {"CLOCK 2023-02-29 10:00:00", "bad clock '2023-02-29 10:00:00' (yyyy-mm-dd hh:mm:ss)"},
  };
  for (const Case &c : cases) EXPECT_EQ(ErrorOf(c.line), c.error) << c.line;
}

TEST(ScriptStatement, Clock) {
  LocalDateTime t{};
  ASSERT_TRUE(ParseClock("2024-02-29 23:59:59", &t));
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  // The first five break a calendar or time limit, such as day 31 in April or hour 24. The next
  // two are real dates refused for their years, 1979 and 2100. The rest break the fixed form, from
  // a one-digit month to an empty text.
  const char *bad[] = {"2023-02-29 00:00:00", "2000-13-01 00:00:00", "2000-04-31 00:00:00",
                       "2000-01-01 24:00:00", "2000-01-01 00:60:00", "1979-12-31 23:59:59",
                       "2100-01-01 00:00:00", "2000-1-01 00:00:00",  "2000-01-01T00:00:00",
                       "2000-01-01 00:00:00 x", ""};
  for (const char *text : bad) EXPECT_FALSE(ParseClock(text, &t)) << text;
  EXPECT_TRUE(ParseClock("2000-02-29 00:00:00", &t));  // a leap year by the 400 rule
}

}  // namespace
}  // namespace script
