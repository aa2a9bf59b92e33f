#include "lsp/code_page.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(CodePage, EveryByteGoesToTheEditorAndComesBackAsItself) {
  // All 256 values, control characters and the zero byte included, must survive the round trip, or
  // a file could change by being opened and saved.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (const int number : {lsp::kCodePageDos, lsp::kCodePageDosLatin, lsp::kCodePageWindows}) {
    std::string error;
    const std::optional<lsp::CodePage> page = lsp::CodePage::Make(number, error);
    ASSERT_TRUE(page) << error;
    size_t unmapped = 0;
    EXPECT_EQ(page->Encode(page->Decode(all), &unmapped), all) << number;
    EXPECT_EQ(unmapped, 0u);
  }
}

// Edits' texts are written as JSON strings straight from the bytes: each byte,
// wherever it stands among others, comes out as the JSON library writes its
// character.
TEST(CodePage, AJsonStringOfTheBytesIsTheJsonLibrarysOfTheirCharacters) {
  for (const int number : {lsp::kCodePageDos, lsp::kCodePageDosLatin, lsp::kCodePageWindows}) {
    std::string error;
    const std::optional<lsp::CodePage> page = lsp::CodePage::Make(number, error);
    ASSERT_TRUE(page) << error;
    for (int b = 0; b < 256; ++b) {
      for (size_t at = 0; at < 17; ++at) {
        std::string bytes(20, 'a');
        bytes[at] = static_cast<char>(b);
        std::string out = "[";
        page->AppendJsonString(out, bytes);
        EXPECT_EQ(out, "[" + nlohmann::json(page->Decode(bytes)).dump()) << number << " byte " << b << " at " << at;
      }
    }
  }
}

TEST(CodePage, LettersAreTheCodePagesNotLatinOne) {
  std::string error;
  const lsp::CodePage dos = *lsp::CodePage::Make(lsp::kCodePageDos, error);
  const lsp::CodePage windows = *lsp::CodePage::Make(lsp::kCodePageWindows, error);
  EXPECT_EQ(dos.Decode("\x82\xC4"), "\u00E9\u2500");  // é and a box line
  EXPECT_EQ(windows.Decode("\xE9\x80"), "\u00E9\u20AC");  // é and the euro
  EXPECT_EQ(dos.Encode("caf\u00E9"), "caf\x82");
}

TEST(CodePage, ACharacterTheCodePageLacksTakesItsUtf16UnitsAsQuestionMarks) {
  std::string error;
  const lsp::CodePage dos = *lsp::CodePage::Make(lsp::kCodePageDos, error);
  size_t unmapped = 0;
  // The euro is one unit, the emoji two (a surrogate pair).
  EXPECT_EQ(dos.Encode("a\u20ACb\U0001F600c", &unmapped), "a?b??c");
  // Counts characters, not question marks: three marks stand in the text for two characters.
  EXPECT_EQ(unmapped, 2u);
}

TEST(CodePage, OtherCodePagesAreRefused) {
  std::string error;
  EXPECT_FALSE(lsp::CodePage::Make(65001, error));
  EXPECT_NE(error.find("65001"), std::string::npos);
}

}  // namespace
