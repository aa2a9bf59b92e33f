/*
 * Pins down which column each kind of line gets from the indentation engine. Most cases write the
 * text as it should look; ExpectReindents strips its leading blanks, runs the engine and expects
 * the same text back, then runs it again to see that nothing moves. Cases about blank lines, fill
 * characters, line ends and the block scan call RunEngineOverText directly, because stripping
 * would hide what they test or they need more than the text. An expected text is therefore both
 * the input and the answer, and changing its indentation changes only the answer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_driver.h"
#include "host/state_flags.h"

using namespace vorkdemo;

namespace {

using indent_test::RunEngineOverText;
using indent_test::StripLeadingBlanks;
using vork_test::CrLf;

constexpr IndentSettings kTwoSpaces{2, ' ', 0};

// Changes the options alone; the step stays at two spaces.
IndentSettings WithOptions(uint16_t options) {
  IndentSettings settings = kTwoSpaces;
  settings.options = options;
  return settings;
}

// Strips the expected text's indentation, re-indents it, compares, and checks
// that the result is a fixed point.
void ExpectReindents(const std::string &expected, const IndentSettings &settings = kTwoSpaces) {
  const std::string text = CrLf(expected);
  const std::string once = RunEngineOverText(StripLeadingBlanks(text), settings).text;
  EXPECT_EQ(once, text);
  EXPECT_EQ(RunEngineOverText(once, settings).text, once);
}

TEST(IndentRules, WorkedExampleForThreeOptionSets) {
  const std::vector<std::string> lines = {"PROCEDURE main", "IF a",      "x = 1", "ELSE",
                                          "DO CASE",        "CASE b",    "y = 2", "OTHERWISE",
                                          "y = 3",          "ENDCASE",   "ENDIF", "RETURN"};
  struct OptionSet {
    uint16_t options;
    // One entry per line above, in blanks rather than levels: with the step of 3 used here, 6 is
    // two levels.
    std::vector<size_t> columns;
  };
  // In the second set CASE and OTHERWISE move from 3 to 6 and their bodies from 6 to 9, while
  // ENDCASE stays under DO CASE at 3. In the third all lines between PROCEDURE and RETURN move by
  // 3.
  const OptionSet sets[] = {
      {0, {0, 0, 3, 0, 3, 3, 6, 3, 6, 3, 0, 0}},
      {kIndentCaseLines.bit, {0, 0, 3, 0, 3, 6, 9, 6, 9, 3, 0, 0}},
      {kIndentProcBodies.bit, {0, 3, 6, 3, 6, 6, 9, 6, 9, 6, 3, 0}},
  };
  for (const OptionSet &set : sets) {
    std::string expected;
    for (size_t i = 0; i < lines.size(); ++i) expected += std::string(set.columns[i], ' ') + lines[i] + "\n";
    SCOPED_TRACE(set.options);
    ExpectReindents(expected, {3, ' ', set.options});
  }
}

TEST(IndentRules, NestsControlStructures) {
  // NEXT closes a FOR as ENDFOR does, and END closes a WHILE. The last lines open nothing: an IF
  // in a "*" or NOTE comment, and "IF(" with no blank after the word.
  ExpectReindents(
      "IF a\n"
      "  DO WHILE .NOT. EOF()\n"
      "    FOR i = 1 TO 10\n"
      "      SCAN FOR x\n"
      "        LOOP\n"
      "      ENDSCAN\n"
      "    NEXT\n"
      "    FOR j = 1 TO 2\n"
      "    ENDFOR\n"
      "    SKIP\n"
      "  ENDDO\n"
      "ELSE\n"
      "  WHILE x\n"
      "  END\n"
      "ENDIF\n"
      "* IF in a comment\n"
      "NOTE IF this\n"
      "IF(x > 1)\n"
      "x = 2\n");
}

TEST(IndentRules, OuterKeywordsAndClosersStayAtColumnZeroOutside) {
  // Closers with nothing to close leave the level at 0, so the IF that follows still indents its
  // body by exactly one step.
  ExpectReindents(
      "ELSE\n"
      "OTHERWISE\n"
      "CASE x\n"
      "ENDIF\n"
      "ENDDO\n"
      "IF a\n"
      "  x = 1\n"
      "ENDIF\n");
}

TEST(IndentRules, DoRunsTheRuleOfItsSecondWord) {
  // Only DO WHILE and DO CASE open a level here. DO with another word, alone or doubled is a plain
  // statement, so the next line stays in the same column.
  ExpectReindents(
      "IF a\n"
      "  DO myproc\n"
      "  DO FORM x\n"
      "  DO\n"
      "  DO DO\n"
      "  DO WHILE .T. END\n"
      "  DO CASE\n"
      "  CASE b\n"
      "    y = 1\n"
      "  ENDCASE\n"
      "ENDIF\n");
}

TEST(IndentRules, EndOnWhileLineClosesItAgain) {
  ExpectReindents(
      "DO WHILE .T. END\n"
      "x = 1\n"
      "WHILE a END\n"
      "y = 2\n"
      "DO WHILE a\n"
      "  z = 3\n"
      "ENDDO\n");
}

TEST(IndentRules, ContinuationLinesGoOneLevelDeeper) {
  // Further continuation lines do not go deeper: "b" and "c" share a column. A blank after the ";"
  // ends the statement, so "z" is not moved. After "IF p ;" the new level and the continuation add
  // up, 2 + 2 + 2 = 6.
  ExpectReindents(
      "IF a\n"
      "  x = a + ;\n"
      "    b + ;\n"
      "    c\n"
      "  y = 1 ; \n"
      "  z = 2\n"
      "  IF p ;\n"
      "      AND q\n"
      "    w = 1\n"
      "  ENDIF\n"
      "ENDIF\n");
}

TEST(IndentRules, TextBlockKeepsTheColumnOfItsTextLine) {
  // Inside the block an IF opens nothing and a final ";" continues nothing, so "x = 1" is back at
  // the level TEXT had.
  ExpectReindents(
      "IF a\n"
      "  TEXT\n"
      "  IF this is text\n"
      "  a line ending in ;\n"
      "  ENDIF\n"
      "  ENDTEXT\n"
      "  x = 1\n"
      "ENDIF\n");
}

TEST(IndentRules, ProcedureAndFunctionStartAtColumnZero) {
  // Two IFs are still open when PROCEDURE comes; it drops them, and the body starts from level 0
  // again.
  ExpectReindents(
      "IF a\n"
      "  IF b\n"
      "PROCEDURE p\n"
      "IF c\n"
      "  x = 1\n"
      "FUNCTION f\n"
      "RETURN .T.\n");
  // RETURN steps out one level even inside an open IF: it stands at 2 instead of 4, and ENDIF then
  // goes to 0. The FUNCTION body is not indented, since this option covers procedures alone.
  ExpectReindents(
      "PROCEDURE p\n"
      "  IF a\n"
      "  RETURN\n"
      "ENDIF\n"
      "FUNCTION f\n"
      "RETURN .T.\n",
      WithOptions(kIndentProcBodies.bit));
  // The mirror case: the option for functions leaves the procedure's RETURN at column 0.
  ExpectReindents(
      "PROCEDURE p\n"
      "RETURN\n"
      "FUNCTION f\n"
      "  x = 1\n"
      "RETURN x\n",
      WithOptions(kIndentFuncBodies.bit));
}

TEST(IndentRules, BlankLinesLoseTheirIndentationOrAreDropped) {
  // The second line holds only blanks and a tab. It becomes empty, or with the option disappears
  // together with its line end; a text of nothing but such lines comes out empty.
  const std::string text = CrLf("IF a\n  \t\nx = 1\n\nENDIF\n");
  EXPECT_EQ(RunEngineOverText(text, kTwoSpaces).text, CrLf("IF a\n\n  x = 1\n\nENDIF\n"));
  EXPECT_EQ(RunEngineOverText(text, WithOptions(kDropBlankLines.bit)).text, CrLf("IF a\n  x = 1\nENDIF\n"));
  EXPECT_EQ(RunEngineOverText(CrLf("\n \n"), WithOptions(kDropBlankLines.bit)).text, "");
}

TEST(IndentRules, FillCharacterAndStepComeFromTheSettings) {
  const std::string text = CrLf("IF a\nIF b\nx\nENDIF\nENDIF\n");
  EXPECT_EQ(RunEngineOverText(text, {1, '\t', 0}).text, CrLf("IF a\n\tIF b\n\t\tx\n\tENDIF\nENDIF\n"));
  // A step of 0 gives every level column 0, so this unindented text comes back as it was.
  EXPECT_EQ(RunEngineOverText(text, {0, ' ', 0}).text, text);
}

TEST(IndentRules, StepZeroNeverStepsBelowLevelZero) {
  // A stray closer must not leave the level wrapped round, or the next
  // structure would never be seen to close.
  const std::string text = CrLf("ENDIF\nIF a\nx = 1\nENDIF\ny = 2\n");
  const auto result = RunEngineOverText(text, {0, ' ', kBlockScan.bit});
  EXPECT_EQ(result.last.linesTaken, 4u);
  EXPECT_FALSE(result.last.flags & kBlockScan.bit);
}

TEST(IndentRules, LfOnlyLinesKeepTheirLineEnds) {
  // Each line keeps its own line end, so a mixed text stays mixed.
  const std::string text = "IF a\r\nx = 1\nENDIF\n";
  EXPECT_EQ(RunEngineOverText(text, kTwoSpaces).text, "IF a\r\n  x = 1\nENDIF\n");
}

}  // namespace
