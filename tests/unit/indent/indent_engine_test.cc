/*
 * Checks the indentation engine on chunks of text, without an editor window. Most tests go through
 * RunEngineOverText, which cuts the text into chunks and hands the same IndentState from one to
 * the next; one test fills a ChunkRecord itself to see what the engine leaves in it. The engine
 * rewrites the record in place and reports how much input and how many lines it took. With the
 * block scan option its flags also tell whether the first structure has closed, which ends the
 * driver's loop.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine_driver.h"
#include "host/state_flags.h"

using namespace vorkdemo;

namespace {

using indent_test::RunEngineOverText;
using indent_test::StripLeadingBlanks;
using vork_test::CrLf;

constexpr IndentSettings kTab{1, '\t', 0};

std::string Repeat(const std::string &piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(IndentEngine, StateRunsOnAcrossChunksAndKeepsEveryLineEnd) {
  const std::string body = Repeat("x = x + 1\r\n", 200);
  const std::string text = "IF a\r\n" + body + "ENDIF\r\ny = 2\r\n";
  const auto result = RunEngineOverText(text, kTab);
  // The 200 lines of 11 characters make about 2200, so chunks of at most 768 must number at least
  // three.
  EXPECT_GE(result.chunks, 3);
  EXPECT_EQ(result.text, "IF a\r\n" + Repeat("\tx = x + 1\r\n", 200) + "ENDIF\r\ny = 2\r\n");
}

TEST(IndentEngine, RecordHoldsTheOutputWithItsFinalLineEnd) {
  IndentState state;
  IndentWork work;
  ChunkRecord record;
  const std::string chunk = "IF a\r\nx\r\n";
  // Filled with "z" beforehand, so the tabs expected behind the output can only come from the
  // engine.
  std::memset(record.text, 'z', kLineBufferSize);
  record.length = static_cast<uint16_t>(chunk.size());
  chunk.copy(record.text, chunk.size());
  const EngineResult result = RunIndentEngine(record, kTab, state, work);
  EXPECT_EQ(std::string(record.text, record.length), "IF a\r\n\tx\r\n");
  EXPECT_EQ(result.inputTaken, chunk.size());
  EXPECT_EQ(result.linesTaken, 2u);
  // The rest of the LineBuffer, which a FoxPro program may read (VORKCALL 43).
  const size_t rest = kLineBufferSize - record.length;
  EXPECT_EQ(std::string(record.text + record.length, rest), std::string(rest, '\t'));
}

TEST(IndentEngine, BlockScanStopsAtTheLineClosingTheFirstStructure) {
  const IndentSettings scan{1, '\t', kBlockScan.bit};
  struct Case {
    const char *text;
    uint32_t linesTaken;
  };
  const Case cases[] = {
      {"IF a\nx = 1\nENDIF\ny = 2\n", 3},
      {"y = 0\nz = 1\nDO CASE\nCASE a\nIF b\nENDIF\nENDCASE\nw\n", 7},
      {"DO WHILE .T. END\nFOR i = 1 TO 2\nNEXT\n", 1},
  };
  for (const Case &c : cases) {
    const auto result = RunEngineOverText(CrLf(c.text), scan);
    EXPECT_EQ(result.last.linesTaken, c.linesTaken) << c.text;
    EXPECT_FALSE(result.last.flags & kBlockScan.bit) << c.text;
  }
  // With no closer in the text the flag stays set, which is how a caller tells "not found" from
  // "found on the last line".
  const auto open = RunEngineOverText(CrLf("IF a\nx = 1\n"), scan);
  EXPECT_TRUE(open.last.flags & kBlockScan.bit);
}

TEST(IndentEngine, BlockScanFindsAStructureClosingInALaterChunk) {
  const std::string text = CrLf("IF a\n" + Repeat("x = 1\n", 300) + "ENDIF\nIF b\nENDIF\n");
  const auto result = RunEngineOverText(text, {1, '\t', kBlockScan.bit});
  // 302 is the IF, 300 body lines and the ENDIF. The count comes from the last run alone, so it
  // must run on across chunks.
  EXPECT_EQ(result.last.linesTaken, 302u);
  EXPECT_FALSE(result.last.flags & kBlockScan.bit);
}

TEST(IndentEngine, LinesTooLongToTokenizePassThroughUnchanged) {
  const std::string longLine = "   " + std::string(300, 'y') + " ;\r\n";
  const std::string veryLong = "\t" + std::string(2000, 'z') + "\r\n";
  const std::string text = "IF a\r\n" + longLine + "b\r\n" + veryLong + "c\r\nENDIF\r\n";
  const auto result = RunEngineOverText(text, kTab);
  // The long line's ";" continues the statement on the next line.
  EXPECT_EQ(result.text, "IF a\r\n" + longLine + "\t\tb\r\n" + veryLong + "\tc\r\nENDIF\r\n");
}

TEST(IndentEngine, DeepNestingNeverOverrunsTheRecord) {
  // 400 nested IFs indented by eight per level: far more output than input.
  std::string text;
  for (int i = 0; i < 400; ++i) text += "IF a\r\n";
  for (int i = 0; i < 400; ++i) text += "ENDIF\r\n";
  const IndentSettings wide{8, ' ', 0};
  const auto result = RunEngineOverText(text, wide);
  EXPECT_EQ(StripLeadingBlanks(result.text), text);
  size_t widest = 0;
  for (size_t start = 0; start < result.text.size();) {
    const size_t blanks = result.text.find_first_not_of(' ', start) - start;
    widest = std::max(widest, blanks);
    start = result.text.find('\n', start) + 1;
  }
  // The innermost IF would stand at column 399 * 8 = 3192, so the widest indentation shows the
  // limit at work.
  EXPECT_EQ(widest, kMaxColumn);
  // The last closers come back out to the columns of their openers.
  EXPECT_TRUE(result.text.ends_with("\n        ENDIF\r\nENDIF\r\n"));
}

TEST(IndentEngine, LineWithoutLineEndIsReindentedAndLeftWithout) {
  // The engine indents an unfinished last line when it is given one; Ctrl+I, by contrast, leaves
  // the last line of a window alone.
  EXPECT_EQ(RunEngineOverText("IF a\r\n   x", kTab).text, "IF a\r\n\tx");
}

}  // namespace
