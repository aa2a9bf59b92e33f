/*
 * Follows one line of source from raw text to keyword number: the tokenizer splits it into
 * upper-cased tokens, and a token's text and hash together are looked up in the keyword table.
 * Cutting may stop after the first token, or not start when that token cannot be a keyword.
 * CutAllTokens and CutTokensThrough then go on from the same LineText and TokenList, so the two
 * have to stay together between the calls. Staged and full cutting are held to the same expected
 * tokens.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "indent/find_keyword.h"
#include "indent/keyword_hash.h"
#include "indent/keyword_table.h"
#include "indent/line_tokenizer.h"

using namespace vorkdemo;

namespace {

struct Tokenized {
  std::vector<std::string> tokens;
  int count = 0;
};

// With TokenCut::First alone only the first token is there; CutAllTokens
// after it (or after TokenCut::FirstIfKeyword) must give what TokenCut::All
// gives, and CutTokensThrough its first tokens.
enum class Cut { All, First, FirstThenRest, FirstIfKeyword, FirstIfKeywordThenRest, FirstIfKeywordThenTwo };

TokenCut CutOf(Cut cut) {
  switch (cut) {
    case Cut::All: return TokenCut::All;
    case Cut::First:
    case Cut::FirstThenRest: return TokenCut::First;
    default: return TokenCut::FirstIfKeyword;
  }
}

// Cuts the line in the stages the cut names and copies each token into a string of its own, since
// the text and the list are gone when this returns.
Tokenized Tokenize(const std::string &line, Cut cut = Cut::All) {
  LineText text;
  TokenList list;
  EXPECT_TRUE(TokenizeLine(line.data(), static_cast<uint32_t>(line.size()), text, list, CutOf(cut)));
  if (cut == Cut::FirstThenRest || cut == Cut::FirstIfKeywordThenRest) CutAllTokens(text, list);
  if (cut == Cut::FirstIfKeywordThenTwo) CutTokensThrough(text, list, 2);
  Tokenized result{{}, text.count};
  Token token = FirstToken(list);
  for (int i = 0; i < list.count; ++i) {
    if (i > 0) token = NextToken(list, token);
    result.tokens.emplace_back(token.text);
  }
  return result;
}

int KeywordOf(const std::string &token) { return token.empty() ? kNoKeyword : FindKeyword(token, KeywordHash(token)); }

TEST(LineTokenizer, CutsLinesIntoUpperCasedTokens) {
  struct Case {
    const char *line;
    std::vector<std::string> tokens;
  };
  // Blanks and separators such as = | / + ^ , ; end a token, and a run of them counts once: "x = 1
  // ;" gives X and 1. A leading * differs: it leaves an empty first token.
  const Case cases[] = {
      {"  endif\r\n", {"ENDIF"}},
      {"DO WHILE .NOT. EOF()\r\n", {"DO", "WHILE", ".NOT.", "EOF()"}},
      {"IF(x > 1)\r\n", {"IF(X", ">", "1)"}},
      {"IF (x > 1)\r\n", {"IF", "(X", ">", "1)"}},
      {"* IF this\r\n", {"", "IF", "THIS"}},
      {"NOTE IF this\r\n", {"NOTE", "IF", "THIS"}},
      {"PROCEDURE=1\r\n", {"PROCEDURE", "1"}},
      {"x = 1 ;\r\n", {"X", "1"}},
      {"\t x|y/z+w^v,u;t\n", {"X", "Y", "Z", "W", "V", "U", "T"}},
      {"a!b<c>d$e&f.g\r\n", {"A!B<C>D$E&F.G"}},
      {"last line without end", {"LAST", "LINE", "WITHOUT", "END"}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Tokenize(c.line).tokens, c.tokens) << c.line;
    EXPECT_EQ(Tokenize(c.line, Cut::FirstThenRest).tokens, c.tokens) << c.line;
    EXPECT_EQ(Tokenize(c.line, Cut::FirstIfKeywordThenRest).tokens, c.tokens) << c.line;
    const std::vector<std::string> firstTwo(c.tokens.begin(), c.tokens.begin() + std::min<size_t>(2, c.tokens.size()));
    EXPECT_EQ(Tokenize(c.line, Cut::FirstIfKeywordThenTwo).tokens, firstTwo) << c.line;
    EXPECT_EQ(Tokenize(c.line, Cut::First).tokens, std::vector<std::string>{c.tokens.front()}) << c.line;
  }
}

// Only a token that begins as a keyword does is cut; every keyword, in any
// letter case, is.
TEST(LineTokenizer, CutsTheFirstTokenOnlyWhereItMayBeAKeyword) {
  struct Case {
    const char *line;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"  endif\r\n", {"ENDIF"}}, {"ENDI x\r\n", {"ENDI"}}, {"dOcase\r\n", {"DOCASE"}},
      {"x = 1\r\n", {}},          {"* IF this\r\n", {}},    {"SELECT a\r\n", {}},
      {"I\r\n", {}},              {"E\r\n", {}},            {" \t\r\n", {}},
      {"IF", {"IF"}},              {"I", {}},                {"[F x\r\n", {}},
      {"i\xE6 x\r\n", {}},
  };
  for (const Case &c : cases) EXPECT_EQ(Tokenize(c.line, Cut::FirstIfKeyword).tokens, c.tokens) << c.line;
  for (int i = 1; i < kKeywordCount; ++i) {
    const std::string keyword(KeywordAt(i).text);
    std::string lower = keyword;
    for (char &ch : lower) ch = static_cast<char>(ch | 0x20);
    for (const std::string &word : {keyword, lower, lower + "x"}) {
      EXPECT_EQ(Tokenize("\t" + word + " a\r\n", Cut::FirstIfKeyword).tokens.size(), 1u) << word;
    }
  }
}

TEST(LineTokenizer, BlankLineIsOneEmptyTokenAndCountTwo) {
  const Tokenized blank = Tokenize(" \t \r\n");
  EXPECT_EQ(blank.tokens, std::vector<std::string>{""});
  // Leading blanks are not counted and the line end adds two: 0 + 2 here, 2 + 2 for ab below.
  EXPECT_EQ(blank.count, 2);
  EXPECT_EQ(Tokenize("ab\r\n").count, 4);
}

TEST(LineTokenizer, RefusesTextLongerThanLineTextHolds) {
  LineText text;
  TokenList list;
  // The forty tabs come on top of the limit and the line still fits, so leading blanks use up no
  // room.
  const std::string fits = std::string(40, '\t') + std::string(kMaxLineText, 'x') + "\r\n";
  const std::string tooLong = std::string(kMaxLineText + 1, 'x') + "\r\n";
  EXPECT_TRUE(TokenizeLine(fits.data(), static_cast<uint32_t>(fits.size()), text, list));
  EXPECT_EQ(text.count, kLineTextCapacity);
  EXPECT_FALSE(TokenizeLine(tooLong.data(), static_cast<uint32_t>(tooLong.size()), text, list));
}

TEST(LineTokenizer, ManySmallTokensFitTheList) {
  std::string line;
  while (line.size() + 2 <= kMaxLineText) line += "a,";
  line += "\r\n";
  // Each pair is one token and the last comma adds no empty one: "a,a," with its line end has 6
  // characters, so (6 - 2) / 2 = 2 tokens.
  EXPECT_EQ(Tokenize(line).tokens.size(), (line.size() - 2) / 2);
}

TEST(KeywordHash, FoldsCharactersInSixteenBits) {
  EXPECT_EQ(KeywordHash("D"), 'D');
  EXPECT_EQ(KeywordHash("DO"), 0x0155);
  EXPECT_EQ(KeywordHash("OTHERWISE"), 0xE169);
  EXPECT_EQ(KeywordHash("FUNCTION"), 0x67B0);
}

TEST(FindKeyword, KnowsOnlyKeywordsWrittenInFull) {
  EXPECT_EQ(KeywordOf("ENDIF"), 12);
  EXPECT_EQ(KeywordOf("DO"), 1);
  EXPECT_EQ(KeywordOf("FUNCTION"), 24);
  for (const char *shortForm : {"ENDI", "PROC", "FUNC", "OTHE", "ENDC", "ENDD", "IF(X", "NOTE", "null", "I"})
    EXPECT_EQ(KeywordOf(shortForm), kNoKeyword) << shortForm;
  // Each entry's own text has to lead back to its own number, so no keyword may hide behind
  // another with the same hash.
  for (int i = 1; i < kKeywordCount; ++i) EXPECT_EQ(KeywordOf(std::string(KeywordAt(i).text)), i);
}

TEST(FindKeyword, LongerTokenBeginningWithKeywordAndSharingItsHashCountsAsIt) {
  // Sixteen characters on, a hash no longer depends on the first ones.
  const std::string collision = "IFNOZBBKMOSRTTTBTP";
  // With eighteen characters the opening IF no longer shapes the hash, so the last sixteen alone
  // must produce its value. If they did not, the lookup below would prove nothing.
  ASSERT_EQ(KeywordHash(collision), KeywordHash("IF"));
  EXPECT_EQ(KeywordOf(collision), 2);
}

}  // namespace
