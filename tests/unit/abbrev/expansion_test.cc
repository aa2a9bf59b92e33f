// Expansion at the cursor through the stand-in: the word, the replacement,
// cursor placement, the rest of the line and the letter case.
#include <gtest/gtest.h>

#include <string>

#include "abbrev_fixture.h"
#include "library_state.h"

using namespace vorkdemo;

namespace abbrev_test {
namespace {

// In these texts 0xFB marks the cursor's place and 0x10 takes in the rest of the line. TRI takes
// it three times, which shows the numbering going on from one copy to the next.
const std::vector<Entry> kEntries = {
    {"IFE", "IF \xFB\r\nELSE\r\nENDIF"},
    {"ALLT", "ALLTRIM("},
    {"DTC", "DTOC(DATE())"},
    {"FOPN", "h = FOPEN(m.file, 0)"},
    {"MRK", "a(\xFB)b"},
    {"TRI", "\x10\r\n\x10\r\n\x10"},
    {"EMPT", ""},
};

class Expansion : public AbbrevFixture {
 protected:
  void SetUp() override {
    AbbrevFixture::SetUp();
    // A fatal failure here keeps the test's body from running, so no test goes on without its
    // table.
    ASSERT_EQ(Load(kEntries), "T.EXP");
  }
};

TEST_F(Expansion, SpaceAfterAnAbbreviationReplacesIt) {
  TypeInto("x = 1\r\n", "ife ");
  EXPECT_EQ(Text(), "x = 1\r\nIF  \r\nELSE\r\nENDIF");
  // "x = 1" with its line end takes 7 characters and "IF " another 3, which makes 10.
  EXPECT_EQ(Cursor(), 10u);  // on the space that stood for the cursor mark
  EXPECT_FALSE(TableLocked());
}

// "2ife" expands because "2" lies below 0x41 and ends the word. "_" lies above it, so in "my_ife"
// the word looked up is MY_IFE, which the table does not have.
TEST_F(Expansion, WordIsTakenBackToTheFirstCharacterBelow0x41) {
  struct Case {
    std::string before;
    bool expands;
  } cases[] = {
      {"", false}, {"i", false}, {"if", false},    {"ife", true},  {"Ife", true},   {"x.ife", true},
      {"2ife", true}, {"my_ife", false}, {"xife", false}, {"ifeife", false}, {"\tIFE", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaife", false},
  };
  for (const Case &c : cases) {
    TypeInto(c.before, " ");
    // Only the three letters of the word are cut, and what stood before them stays. The typed
    // space is used up by the expansion and is missing from the expected text.
    std::string expanded = c.before.substr(0, c.before.size() - (c.expands ? 3 : 0)) + "IF  \r\nELSE\r\nENDIF";
    EXPECT_EQ(Text(), c.expands ? expanded : c.before + " ") << c.before;
    host().CloseWindow(Window().handle());
  }
}

TEST_F(Expansion, CtrlTExpandsWithoutExpansionOnSpace) {
  VorkCall(13, false);
  TypeInto("", "ife ");
  EXPECT_EQ(Text(), "ife ");
  // The space has to go first, since the word must end right at the cursor to be found.
  Type("{BACKSPACE}{CTRL+T}");
  EXPECT_EQ(Text(), "IF  \r\nELSE\r\nENDIF");
}

TEST_F(Expansion, CtrlTAfterAWordThatIsNoAbbreviationIsLeftToTheHost) {
  TypeInto("xyz", "{CTRL+T}");
  EXPECT_EQ(Text(), "xyz");
  EXPECT_EQ(Cursor(), 3u);
}

struct ParenCase {
  const char *typed;
  bool noAutoClose;
  const char *text;
  TextPos cursor;
};

// DTC ends in "()" already, so its text is kept and the cursor stays at the end, 12. For FOPN "h =
// FOPEN(" has 10 characters: both settings put the cursor there, but only automatic closing drops
// the arguments.
TEST_F(Expansion, LastParenthesisPlacesTheCursor) {
  const ParenCase cases[] = {
      {"allt ", false, "ALLTRIM()", 8},
      {"dtc ", false, "DTOC(DATE())", 12},
      {"fopn ", false, "h = FOPEN()", 10},
      {"fopn ", true, "h = FOPEN(m.file, 0)", 10},
      {"allt ", true, "ALLTRIM(", 8},
      {"mrk ", false, "a()", 2},  // the cursor mark is dropped with the text after "("
  };
  for (const ParenCase &c : cases) {
    // The table mixes both settings, so each case has to set its own.
    VorkCall(14, c.noAutoClose);
    TypeInto("", c.typed);
    EXPECT_EQ(Text(), c.text) << c.typed;
    EXPECT_EQ(Cursor(), c.cursor) << c.typed;
    host().CloseWindow(Window().handle());
  }
}

// The position 12 is right after "x = ALLTRIM(", one step left of the added parenthesis. The flag
// has to be clear again once the key is dealt with.
TEST_F(Expansion, CtrlTIsReplacedByLeftAfterTheAutomaticParenthesis) {
  TypeInto("x = allt", "{CTRL+T}");
  EXPECT_EQ(Text(), "x = ALLTRIM()");
  EXPECT_EQ(Cursor(), 12u);
  EXPECT_FALSE(TestFlag(kPassKeyOn));
}

// The parenthesis takes precedence over the mark, which is then ordinary text and not turned into
// a space.
TEST_F(Expansion, CursorMarkStaysUnchangedWhenTheTextHasAParenthesis) {
  VorkCall(14, true);
  TypeInto("", "mrk ");
  EXPECT_EQ(Text(), "a(\xFB)b");
  EXPECT_EQ(Cursor(), 2u);
}

TEST_F(Expansion, RestOfLineBecomesNumberedLinesWithoutStrayLineEnds) {
  // The cursor stands after TRI, before the rest "x# = 0".
  OpenWindow("A.PRG", "* top\r\ntrix# = 0\r\nnext\r\n");
  SetCursor(sim::LineColumn{1, 3});
  Type(" ");
  EXPECT_EQ(Text(), "* top\r\nx1 = 0\r\nx2 = 0\r\nx3 = 0\r\nnext\r\n");
  // The line before takes 7 characters. The insertion is three lines of 6 with two line ends
  // between them, 22 in all, and 7 + 22 = 29.
  EXPECT_EQ(Cursor(), 29u);  // after the insertion
}

TEST_F(Expansion, RestOfTheLastLineWithoutLineEnd) {
  OpenWindow("A.PRG", "trix# = 0");
  SetCursor(TextPos{3});
  Type(" ");
  EXPECT_EQ(Text(), "x1 = 0\r\nx2 = 0\r\nx3 = 0");
}

TEST_F(Expansion, EmptyRestOfLineInsertsNothingForTheMark) {
  TypeInto("tri", " ");
  EXPECT_EQ(Text(), "\r\n\r\n");
}

// ONE moves 1024 of the 1500 characters through the line buffer and leaves 476 in place. TWO would
// need 2048, so the whole expansion is given up.
TEST_F(Expansion, RestLongerThanItsFieldKeepsTheRemainderOfTheLine) {
  Load({{"ONE", "\x10"}, {"TWO", "\x10\x10"}});
  std::string rest(1500, 'r');
  OpenWindow("A.PRG", "ONE" + rest + "\r\n");
  SetCursor(TextPos{3});
  Type(" ");
  // The first 1024 characters of the rest are replaced by their copy; the others stay.
  EXPECT_EQ(Text(), rest + "\r\n");
  OpenWindow("B.PRG", "TWO" + rest + "\r\n");
  SetCursor(TextPos{3});
  Type(" ");
  // Two copies do not fit: nothing is inserted and nothing is lost.
  EXPECT_EQ(Text(), "TWO" + rest + "\r\n");
}

TEST_F(Expansion, EntryWithEmptyTextRemovesTheAbbreviation) {
  // The space starts the expansion and is used up, so the blank in the result is the one typed
  // before the word.
  TypeInto("a empt", " b");
  EXPECT_EQ(Text(), "a b");
}

// The inserted letters take the case opposite to what the keyboard gives at that moment: capitals
// with Caps Lock off, small letters with it on.
TEST_F(Expansion, CaseFollowsCapsLock) {
  Load({{"LOOP", "Do While .T.\r\nEndDo"}});
  VorkCall(17, true);
  machine().SetCapsLock(false);
  TypeInto("", "loop ");
  EXPECT_EQ(Text(), "DO WHILE .T.\r\nENDDO");
  machine().SetCapsLock(true);
  TypeInto("", "LOOP ");
  EXPECT_EQ(Text(), "do while .t.\r\nenddo");
}

// The limit is 1024 characters. When it is passed, the word stays, but the space that started the
// expansion is not inserted either.
TEST_F(Expansion, OutputLongerThanTheLineBufferInsertsNothing) {
  Load({{"BIG", std::string(1025, 'b')}, {"FULL", std::string(1024, 'f')}});
  TypeInto("", "big ");
  EXPECT_EQ(Text(), "big");
  TypeInto("", "full ");
  EXPECT_EQ(Text(), std::string(1024, 'f'));
}

// The text fills all 1024 characters, and the closing parenthesis still goes in as one more. The
// cursor at 1024 stands between the two.
TEST_F(Expansion, FullOutputEndingInParenthesisGetsItsClosingOne) {
  Load({{"PAR", std::string(1023, 'p') + "("}});
  TypeInto("", "par ");
  EXPECT_EQ(Text(), std::string(1023, 'p') + "()");
  EXPECT_EQ(Cursor(), 1024u);
}

}  // namespace
}  // namespace abbrev_test
