// Find and replace over a window's text, in pieces.
#include "sim/text_search.h"

#include <gtest/gtest.h>

#include <string>

namespace sim {
namespace {

TEST(TextSearch, MatchesWithTheirOptionsAndRoundPastTheEnd) {
  const TextBuffer t("USE orders\r\nSELECT Orders\r\nm.reorders = 1\r\n");
  struct Case {
    const char *pattern;
    TextPos from;
    SearchOptions options;
    std::optional<TextPos> at;
  };
  const Case cases[] = {
      {"orders", 0, {}, 4},
      {"orders", 5, {}, 31},                // inside "reorders"
      {"orders", 5, {true, false}, 19},     // "Orders" with case ignored
      {"orders", 20, {false, true}, 4},     // whole words only: round to the first
      {"ORDERS", 0, {true, true}, 4},
      {"orders", 32, {true, true}, 4},
      {"nothing", 0, {}, std::nullopt},
      {"", 0, {}, std::nullopt},
  };
  for (const Case &c : cases) EXPECT_EQ(FindMatch(t, c.pattern, c.from, c.options), c.at) << c.pattern << " " << c.from;
}

// With a code page, letter case ignored folds its letters too; without one,
// A to Z only.
TEST(TextSearch, IgnoredCaseFoldsTheLettersOfTheCodePage) {
  // CAFÉ Üüber café, in 437 and in 1252.
  const TextBuffer dos("* CAF\x90 \x9A\x81" "ber caf\x82\r\n");
  const TextBuffer windows("* CAF\xC9 \xDC\xFC" "ber caf\xE9\r\n");
  const CodePage *cp437 = CodePage::Find(437), *cp1252 = CodePage::Find(1252);
  ASSERT_TRUE(cp437 && cp1252);
  EXPECT_EQ(FindMatch(dos, "caf\x82", 0, {true, false, cp437}), 2u);
  EXPECT_EQ(FindMatch(dos, "\x81\x81", 0, {true, false, cp437}), 7u);
  EXPECT_EQ(FindMatch(dos, "caf\x82", 0, {true, false}), 13u);
  EXPECT_EQ(FindMatch(dos, "caf\x82", 0, {false, false, cp437}), 13u);
  EXPECT_EQ(FindMatch(windows, "caf\xE9", 0, {true, false, cp1252}), 2u);
  EXPECT_EQ(FindAll(windows, "\xFC", {true, false, cp1252}).size(), 2u);
  // The same bytes mean other letters in 437: 0xE9 is Θ there, 0xC9 box drawing.
  EXPECT_EQ(FindMatch(windows, "caf\xE9", 0, {true, false, cp437}), 13u);
}

TEST(TextSearch, MatchesAcrossThePiecesOfALongText) {
  // A match straddling the 64 KB piece boundary, and one at the very end.
  std::string text(64 * 1024 - 3, 'x');
  text += "needle" + std::string(70'000, 'y') + "needle";
  const TextBuffer t(text);
  EXPECT_EQ(FindMatch(t, "needle", 0, {}), 64 * 1024 - 3);
  EXPECT_EQ(FindMatch(t, "needle", 64 * 1024, {}), text.size() - 6);
}

TEST(TextSearch, ReplaceAllIsOneStepAndLeavesWhatItInserted) {
  EditorWindow w{1, "A.PRG", kProgramWindowKind, "a aa a\r\naaa a"};
  // Matches do not overlap, and the replacement is not searched again.
  EXPECT_EQ(ReplaceAll(w, "aa", "aaa", {}), 2u);
  EXPECT_EQ(w.Text(), "a aaa a\r\naaaa a");
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.Text(), "a aa a\r\naaa a");
  EXPECT_EQ(ReplaceAll(w, "A", "bb", {true, true}), 3u);
  EXPECT_EQ(w.Text(), "bb aa bb\r\naaa bb");
  EXPECT_EQ(w.cursor(), w.Length());
  EXPECT_EQ(ReplaceAll(w, "zz", "y", {}), 0u);
}

}  // namespace
}  // namespace sim
