// The editor access layer's own text routines: byte search and letter case.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_access.h"
#include "library_state.h"

using namespace vorkdemo;

namespace {

struct SearchCase {
  std::string pattern;
  std::string text;
  bool found;
  uint32_t position;
};

class SearchBytesTest : public testing::TestWithParam<SearchCase> {
 protected:
  // SearchBytes leaves its match position and its skip table in the global gLibrary, so each case
  // starts from a reset state, not from what an earlier one stored.
  void SetUp() override { ResetLibraryState(); }
};

TEST_P(SearchBytesTest, FindsTheFirstOccurrence) {
  const SearchCase &c = GetParam();
  const SearchResult result = SearchBytes(c.pattern.data(), static_cast<uint32_t>(c.pattern.size()), c.text.data(),
                                          static_cast<uint32_t>(c.text.size()));
  EXPECT_EQ(result.found, c.found);
  if (c.found) {
    EXPECT_EQ(result.position, c.position);
    EXPECT_EQ(gLibrary.host.matchPos, c.position);
  }
}

// The pair with \xFF\x00 is built with explicit lengths, since a plain literal would end at its
// zero byte. In the last case the near match at 0 fails on its fourth byte, and of the full
// matches at 5 and 11 the first must win.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchBytesTest,
    testing::Values(SearchCase{"ABC", "XABABC", true, 3},
                    SearchCase{"ABA", "XXABABA", true, 2},         // last byte also earlier in the pattern
                    SearchCase{"ABC", "ABC", true, 0},             // the whole text
                    SearchCase{"C", "ABC", true, 2},               // one byte, at the very end
                    SearchCase{"abc", "ABC", false, 0},            // case-sensitive
                    SearchCase{"ABCD", "ABC", false, 0},           // longer than the text
                    SearchCase{"", "ABC", false, 0},               // empty pattern finds nothing
                    SearchCase{std::string("\xFF\x00", 2), std::string("a\x00\xFF\x00", 4), true, 2},
                    SearchCase{"~IFE ", "~IF x~IFE x~IFE y", true, 5}));

TEST(SearchBytes, SkipTableFillsTheStartOfTheLineBuffer) {
  ResetLibraryState();
  std::string sentinel(kLineBufferSize, 'z');
  std::copy(sentinel.begin(), sentinel.end(), gLibrary.settings.chunk.text);
  SearchBytes("AB", 2, "xxAB", 4);
  const auto *table = reinterpret_cast<const uint8_t *>(gLibrary.settings.chunk.text);
  // An entry is the distance from the byte's last place in the pattern to the pattern's end: for A
  // 2 - 1 - 0 = 1, for B 0. A byte that is not in the pattern gets the whole length, 2.
  EXPECT_EQ(table['A'], 1);
  EXPECT_EQ(table['B'], 0);
  EXPECT_EQ(table['x'], 2);
  EXPECT_EQ(gLibrary.settings.chunk.text[256], 'z');  // nothing past the table
}

TEST(SearchBytes, PatternHeldInTheLineBufferIsStillFound) {
  ResetLibraryState();
  char *buffer = gLibrary.settings.chunk.text;
  std::string pattern = "~DO ";
  // 'D' is 68, so the table's entry for it lands on the pattern's own '~'. The match succeeds only
  // if the search does not depend on these bytes once the table is written.
  std::copy(pattern.begin(), pattern.end(), buffer + 'D');  // where the table writes the entry for 'D'
  const std::string text = "xx~DO y";
  const SearchResult result = SearchBytes(buffer + 'D', 4, text.data(), static_cast<uint32_t>(text.size()));
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.position, 2u);
}

TEST(SearchBytes, TextHeldInTheLineBufferIsStillSearched) {
  ResetLibraryState();
  char *buffer = gLibrary.settings.chunk.text;
  const std::string text = "~IF ~ELSE ~ENDIF ";
  std::copy(text.begin(), text.end(), buffer);
  // The text's 17 bytes lie inside the 256 that the table takes. "~IF " is 4 bytes and "~ELSE " 6,
  // so the match starts at 10.
  const SearchResult result = SearchBytes("~ENDIF ", 7, buffer, static_cast<uint32_t>(text.size()));
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.position, 10u);
}

TEST(LetterCase, ChangesOnlyTheAsciiLetters) {
  // The signs @ [ ` { are the direct neighbours of A, Z, a and z, so a range that is off by one
  // shows here. 0xE4 and 0xC4 differ by 0x20 as letter pairs do, yet must stay.
  std::string text = "Az09 {@[`} \x80\xE4\xC4 zA\r\n";
  std::string upper = text;
  UpperCase(upper.data(), static_cast<uint32_t>(upper.size()));
  EXPECT_EQ(upper, "AZ09 {@[`} \x80\xE4\xC4 ZA\r\n");
  std::string lower = text;
  LowerCase(lower.data(), static_cast<uint32_t>(lower.size()));
  EXPECT_EQ(lower, "az09 {@[`} \x80\xE4\xC4 za\r\n");
}

}  // namespace
