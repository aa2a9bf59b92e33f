// The code pages' tables are made from iconv when the stand-in is built: spot
// checks of the bytes DOS and Windows programs hold, and every byte there and back.
#include "sim/code_page.h"

#include <gtest/gtest.h>

#include "support/code_page_table.h"

namespace sim {
namespace {

using vork_test::Page;

TEST(CodePage, BytesStandForTheirCodePagesCharacters) {
  struct Case {
    int page;
    uint8_t byte;
    char32_t character;
  };
  const Case cases[] = {
      {437, 0x82, U'é'}, {437, 0xDA, U'┌'}, {437, 0xC4, U'─'}, {437, 0x9C, U'£'}, {437, 0xA4, U'ñ'},
      {437, 0xD5, U'╒'}, {850, 0xD5, U'ı'},  {850, 0x82, U'é'}, {1252, 0x80, U'€'}, {1252, 0xE9, U'é'},
      {437, 'A', U'A'},  {1252, 0x09, U'\t'},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Page(c.page).CharacterOf(c.byte), c.character) << c.page << " byte " << int(c.byte);
    EXPECT_EQ(Page(c.page).ByteOf(c.character), c.byte) << c.page << " byte " << int(c.byte);
  }
}

TEST(CodePage, EveryDefinedByteComesBackAndTheRestAreUndefined) {
  for (int number : CodePage::Numbers()) {
    const CodePage &page = Page(number);
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
      const std::optional<char32_t> c = page.CharacterOf(static_cast<uint8_t>(b));
      if (!c) {
        ++undefined;
        continue;
      }
      EXPECT_EQ(page.ByteOf(*c), b) << number;
    }
    EXPECT_EQ(undefined, number == 1252 ? 5 : 0) << number;
  }
  EXPECT_FALSE(Page(437).ByteOf(U'€'));
  EXPECT_FALSE(Page(1252).ByteOf(U'┌'));
  EXPECT_EQ(CodePage::Find(932), nullptr);
}

// Letter case folds as the code page has the letters: a small letter to its
// capital where both are there, anything else (ß, µ, ÷, dotless i, ÿ without
// its capital in 437) to itself.
TEST(CodePage, SmallLettersFoldToTheirCapitalsWhereTheCodePageHasBoth) {
  const struct {
    int page;
    uint8_t byte, upper;
  } cases[] = {
      {437, 'a', 'A'},   {437, 'A', 'A'},   {437, 0x82, 0x90}, {437, 0x84, 0x8E},  {437, 0xA4, 0xA5},
      {437, 0xE5, 0xE4}, {437, 0xED, 0xE8}, {437, 0x98, 0x98}, {437, 0xE1, 0xE1},  {437, 0xE6, 0xE6},
      {850, 0x82, 0x90}, {850, 0xA0, 0xB5}, {850, 0xD5, 0xD5}, {850, 0x98, 0x98},  {1252, 0xE9, 0xC9},
      {1252, 0xFF, 0x9F}, {1252, 0x9A, 0x8A}, {1252, 0x9C, 0x8C}, {1252, 0x9E, 0x8E}, {1252, 0xF7, 0xF7},
      {1252, 0xB5, 0xB5}, {1252, 0xDF, 0xDF}, {1252, 0x81, 0x81}, {1252, 0xC9, 0xC9},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Page(c.page).UpperOf(c.byte), c.upper) << c.page << " byte " << int(c.byte);
  }
}

}  // namespace
}  // namespace sim
