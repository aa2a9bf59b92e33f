// Prompt fields through the stand-in: the prompt statement runs through
// HostExecute and its procedure answers with VORKCALL 44 while the expansion waits.
#include <gtest/gtest.h>

#include <string>

#include "abbrev/expansion_at_cursor.h"
#include "abbrev_fixture.h"
#include "kit/host_event.h"
#include "library_state.h"

using namespace vorkdemo;

namespace abbrev_test {
namespace {

class PromptField : public AbbrevFixture {};

TEST_F(PromptField, AnswersReplaceFieldsOfBothKinds) {
  // Answers are queued before typing, because TypeInto returns only after the expansion with all
  // its prompts is over. They are used up in the order of the prompts.
  Load({{"USEO", "USE <<Table name>> IN 0 ORDER ##Tag##"}});
  Answer("customer");
  Answer("cust_id");
  TypeInto("", "useo ");
  EXPECT_EQ(Text(), "USE customer IN 0 ORDER cust_id");
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0].statement, "DO ASK WITH 2,'Table name'");
  EXPECT_EQ(prompts[0].kind, 2);
  EXPECT_EQ(prompts[0].prompt, "Table name");
  EXPECT_EQ(prompts[1].statement, "DO ASK WITH 1,'Tag'");
  EXPECT_EQ(Cursor(), 31u);  // at the end: prompts leave the cursor placement out
  // The statement is rewritten in place for each prompt, so reading it back gives the form it had
  // for the last one.
  EXPECT_EQ(VorkCall(42).text, "DO ASK WITH 1,'Tag'");
  EXPECT_FALSE(TableLocked());
}

// The first prompt holds an apostrophe and gets double quotes, the second holds both and gets
// brackets. The procedure must see the prompt without its delimiters and with nothing missing.
TEST_F(PromptField, PromptsWithQuotesReachTheProcedureWhole) {
  Load({{"CUS", "<<Customer's name>>/<<say \"it's\">>"}});
  Answer("Ann");
  Answer("no");
  TypeInto("", "cus ");
  EXPECT_EQ(Text(), "Ann/no");
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0].statement, "DO ASK WITH 2,\"Customer's name\"");
  EXPECT_EQ(prompts[0].prompt, "Customer's name");
  EXPECT_EQ(prompts[1].statement, "DO ASK WITH 2,[say \"it's\"]");
  EXPECT_EQ(prompts[1].prompt, "say \"it's\"");
}

// "name" and "Names" both begin with "Name" and take its answer. "Nam" is shorter than "Name", so
// it is asked for itself.
TEST_F(PromptField, EarlierAnswerIsReusedForAPromptItBegins) {
  Load({{"NAM", "<<Name>>=<<name>>=<<Names>>=<<Nam>>"}});
  Answer("joe");
  Answer("jo");
  TypeInto("", "nam ");
  EXPECT_EQ(Text(), "joe=joe=joe=jo");
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[1].prompt, "Nam");
}

TEST_F(PromptField, EscCancelsTheExpansion) {
  Load({{"ASK", "x = <<Value>>"}});
  TypeInto("a ask", " ");  // no answer queued: the procedure leaves with Esc
  EXPECT_EQ(Text(), "a ask");
  EXPECT_EQ(prompts.size(), 1u);
  // The flag is cleared with the canceled expansion. Left set, it would also stop the one typed
  // next.
  EXPECT_FALSE(TestFlag(kCancelExpansion));
  Answer("1");
  Type(" ");
  EXPECT_EQ(Text(), "a x = 1");
}

// The second answer comes with Esc, which cancels although it has a text. The third field is then
// not asked, and the first answer is dropped too.
TEST_F(PromptField, EscAfterAnAnswerStopsAtThatField) {
  Load({{"TWO", "<<a>> <<b>> <<c>>"}});
  Answer("1");
  Answer("2", script::kPromptEscapeKey);
  TypeInto("", "two ");
  EXPECT_EQ(Text(), "two");
  EXPECT_EQ(prompts.size(), 2u);
}

// Key 27 sent outside an expansion leaves the cancel flag set. The next expansion uses it up, even
// though its entry has no prompt, and the one after it runs.
TEST_F(PromptField, CancelSetBeforehandCancelsTheNextExpansionOnly) {
  Load({{"IFF", "IF"}});
  VorkCall(44, "", 27);
  TypeInto("", "iff ");
  EXPECT_EQ(Text(), "iff");
  Type(" ");
  EXPECT_EQ(Text(), "IF");
}

TEST_F(PromptField, StatementWithoutUsableCommaInsertsNothing) {
  Load({{"ASK", "x = <<Value>>"}});
  for (const char *statement : {"DO ASK", ",DO ASK"}) {
    VorkCall(42, statement);
    Answer("1");
    TypeInto("", "ask ");
    EXPECT_EQ(Text(), "ask") << statement;
    EXPECT_TRUE(prompts.empty()) << statement;
    // The answer was not asked for and would otherwise wait for a later prompt.
    answers.clear();
  }
  VorkCall(42, std::string(80, 'X') + ",");  // the comma beyond the first 80
  TypeInto("", "ask ");
  EXPECT_EQ(Text(), "ask");
}

// The output stops at "a(", which then gets its closing parenthesis like any other text. A single
// ">" does not close a field, so "b <<x>" leaves only "b ".
TEST_F(PromptField, UnclosedFieldEndsTheOutputBeforeIt) {
  Load({{"OPN", "a(<<never closed"}, {"TAIL", "b <<x>"}});
  TypeInto("", "opn ");
  EXPECT_EQ(Text(), "a()");
  TypeInto("", "tail ");
  EXPECT_EQ(Text(), "b ");
  EXPECT_TRUE(prompts.empty());
}

// The cut happens before the answer is kept, so the field that reuses it gets the same 255
// characters.
TEST_F(PromptField, AnswersAreCutAt255Characters) {
  Load({{"ASK", "[<<Value>>][<<value>>]"}});
  Answer(std::string(300, 'v'));
  TypeInto("", "ask ");
  std::string cut(255, 'v');
  EXPECT_EQ(Text(), "[" + cut + "][" + cut + "]");
}

// 1000 dots and 25 letters make 1025, one over the limit of 1024. With 23 letters and the "!" the
// text fills it exactly.
TEST_F(PromptField, AnAnswerWithoutRoomInTheLineBufferInsertsNothing) {
  Load({{"ASK", std::string(1000, '.') + "<<a>>"}, {"FIT", std::string(1000, '.') + "<<a>>!"}});
  Answer(std::string(25, 'a'));  // one more than the room left
  TypeInto("", "ask ");
  EXPECT_EQ(Text(), "ask");
  Answer(std::string(23, 'a'));
  TypeInto("", "fit ");
  EXPECT_EQ(Text(), std::string(1000, '.') + std::string(23, 'a') + "!");
}

TEST_F(PromptField, LongPromptsStayWithinThePromptStatement) {
  // The comma at the last place command 42 fills.
  VorkCall(42, "DO " + std::string(68, 'A') + " WITH 0,");
  std::string prompt(300, 'p');
  Load({{"ASK", "<<" + prompt + ">>"}});
  Answer("x");
  TypeInto("", "ask ");
  EXPECT_EQ(Text(), "x");
  ASSERT_EQ(prompts.size(), 1u);
  // The prompt is cut so that the statement fills its field up to the ending zero, and the last
  // place goes to the closing quote.
  EXPECT_EQ(prompts[0].statement.size(), static_cast<size_t>(kPromptStatementSize - 1));
  EXPECT_EQ(prompts[0].statement.back(), '\'');
}

TEST_F(PromptField, FieldsBeyondTheTableAreAskedButNotReused) {
  std::string text;
  // The "x" after the number keeps one prompt from beginning another: without it "p1" would match
  // "p10" and that field would not be asked.
  for (int i = 0; i < kMaxPromptFields + 1; ++i) text += "<<p" + std::to_string(i) + "x>>";
  text += "|<<p0x>>|<<p" + std::to_string(kMaxPromptFields) + "x>>";
  Load({{"MANY", text}});
  // One answer serves each different field and one more the repeated last field, which had no
  // place in the table. The letters start over after Z, so the answer with index 44 is "S", since
  // 44 % 26 = 18.
  for (int i = 0; i < kMaxPromptFields + 2; ++i) Answer(std::string(1, static_cast<char>('A' + i % 26)));
  TypeInto("", "many ");
  EXPECT_EQ(prompts.size(), static_cast<size_t>(kMaxPromptFields + 2));
  std::string text2 = Text();
  EXPECT_EQ(text2.substr(text2.size() - 4), "|A|S");  // p0x reused; the 44th field asked again
}

// The second empty field takes the first one's answer, while "x" is asked, so two answers fill
// three fields.
TEST_F(PromptField, EmptyPromptsMatchOnlyEachOther) {
  Load({{"EMP", "<<>>,<<>>,<<x>>"}});
  Answer("1");
  Answer("2");
  TypeInto("", "emp ");
  EXPECT_EQ(Text(), "1,1,2");
}

TEST_F(PromptField, NestedEventsGetZeroWhileThePromptRuns) {
  Load({{"ASK", "<<v>>"}});
  // Starts at a value other than 0, so that the 0 checked below must come from the nested event.
  uint16_t nested = 0xFFFF;
  duringPrompt = [&](const script::PromptRequest &) {
    HostEvent event{};
    event.kind = kEventKey;
    event.key = 'x';
    nested = host().SendEvent(Window().handle(), event);
  };
  Answer("v");
  TypeInto("", "ask ");
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(Text(), "v");
}

// The window's text is no longer what the expansion started from. The answer is dropped, and the
// "x" typed meanwhile stays.
TEST_F(PromptField, TypingIntoTheWindowDuringThePromptInsertsNothing) {
  Load({{"ASK", "<<v>>"}});
  duringPrompt = [&](const script::PromptRequest &) { host().PressKey('x'); };
  Answer("v");
  TypeInto("a ask", " ");
  EXPECT_EQ(Text(), "a askx");
}

TEST_F(PromptField, NoSecondExpansionStartsInsideThePrompt) {
  Load({{"ASK", "<<v>>"}});
  // Set to the opposite result beforehand, so that the check fails if the nested call is not made.
  CommandResult nested = kHandled;
  duringPrompt = [&](const script::PromptRequest &) { nested = ExpansionAtCursor(); };
  Answer("v");
  TypeInto("ask", " ");
  EXPECT_EQ(nested, kNotHandled);
  EXPECT_EQ(Text(), "v");
}

// The running expansion goes on reading the old table, as " done" after the field shows, although
// the load already gives its name back. Afterwards only one table may remain in memory.
TEST_F(PromptField, LoadDuringThePromptTakesEffectAfterTheExpansion) {
  Load({{"ASK", "first <<v>> done"}});
  WriteFile("B.EXP", AbbreviationFile({{"ASK", "second"}}));
  duringPrompt = [&](const script::PromptRequest &) { EXPECT_EQ(VorkCall(2, "B.EXP").text, "B.EXP"); };
  Answer("v");
  TypeInto("", "ask ");
  EXPECT_EQ(Text(), "first v done");
  duringPrompt = nullptr;
  TypeInto("", "ask ");
  EXPECT_EQ(Text(), "second");
  EXPECT_EQ(BlocksAdded(), 1u);
}

// The "!" is read after the prompt has switched the library off, so the table has to live until
// the expansion ends. Only then do its handle and its memory go.
TEST_F(PromptField, SwitchOffDuringThePromptFreesTheTableAfterTheExpansion) {
  Load({{"ASK", "<<v>>!"}});
  duringPrompt = [&](const script::PromptRequest &) { SwitchOff(); };
  Answer("v");
  TypeInto("", "ask ");
  EXPECT_EQ(Text(), "v!");
  EXPECT_EQ(gLibrary.abbrev.tableHandle, 0);
  EXPECT_EQ(memory().LiveCount(), 0u);
}

TEST_F(PromptField, StoringAnotherFieldDuringThePromptLeavesAnEmptyAnswer) {
  Load({{"ASK", "[<<v>>]"}});
  Answer("");
  // Command 44 stores "v" first, then command 18 stores a text in another field. Neither text may
  // turn up between the brackets.
  duringPrompt = [&](const script::PromptRequest &) {
    VorkCall(44, "v");
    VorkCall(18, "moved");
  };
  TypeInto("", "ask ");
  EXPECT_EQ(Text(), "[]");
}

}  // namespace
}  // namespace abbrev_test
