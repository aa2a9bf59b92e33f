// The code pages' tables come from iconv: spot checks of the bytes DOS and
// Windows programs hold, and the way typed characters become bytes.
#include "tui/code_page.h"

#include <gtest/gtest.h>

#include <deque>

#include "tui/key_decoder.h"

namespace tui {
namespace {

const CodePage &Page(int number) {
  const CodePage *page = CodePage::Find(number);
  if (!page) ADD_FAILURE() << "iconv cannot convert code page " << number;
  static const CodePage *const fallback = CodePage::Find(437);
  return page ? *page : *fallback;
}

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

TEST(CodePage, ControlAndUndefinedBytesShowAsAQuestionMark) {
  EXPECT_EQ(ShownCharacter(&Page(437), 0x82), U'é');
  EXPECT_EQ(ShownCharacter(&Page(437), 0x0D), U'?');
  EXPECT_EQ(ShownCharacter(&Page(437), 0x7F), U'?');
  EXPECT_EQ(ShownCharacter(&Page(1252), 0x81), U'?');
  EXPECT_EQ(ShownCharacter(nullptr, 0xE9), U'?');
}

std::vector<InputEvent> Typed(std::string_view bytes, const CodePage &page) {
  std::deque<int> units(bytes.begin(), bytes.end());
  for (int &u : units) u = static_cast<unsigned char>(u);
  KeyDecoder decoder(
      [&](int) {
        if (units.empty()) return KeyDecoder::kNoInput;
        const int u = units.front();
        units.pop_front();
        return u;
      },
      [](int) { return std::string(); }, {});
  decoder.SetCodePage(&page);
  std::vector<InputEvent> out;
  while (!units.empty()) {
    const InputEvent e = decoder.Next(0);
    if (e.kind != InputKind::Nothing) out.push_back(e);
  }
  return out;
}

TEST(CodePage, TypedCharactersAreStoredAsTheCodePagesByteOrRefused) {
  struct Case {
    const char *what;
    int page;
    std::string bytes;
    InputEvent expected;
  };
  InputEvent euro = InputEvent::Of(InputKind::Unstorable);
  euro.character = U'€';
  InputEvent paste = InputEvent::Of(InputKind::Paste);
  paste.text = "\xda\xc4\xbf\r\n\x82";
  const Case cases[] = {
      {"é under 437", 437, "\xc3\xa9", InputEvent::OfKey(0x82)},
      {"é under 1252", 1252, "\xc3\xa9", InputEvent::OfKey(0xE9)},
      {"€ under 1252", 1252, "\xe2\x82\xac", InputEvent::OfKey(0x80)},
      {"€ under 437", 437, "\xe2\x82\xac", euro},
      {"Alt+é", 437, "\x1b\xc3\xa9", InputEvent::OfKey(0x82 | kModAlt)},
      {"é as a kitty report", 437, "\x1b[233u", InputEvent::OfKey(0x82)},
      {"a paste of box drawing", 437, "\x1b[200~\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90\n\xc3\xa9\x1b[201~", paste},
  };
  for (const Case &c : cases) {
    const std::vector<InputEvent> events = Typed(c.bytes, Page(c.page));
    ASSERT_EQ(events.size(), 1u) << c.what;
    EXPECT_EQ(events[0], c.expected) << c.what;
  }
}

}  // namespace
}  // namespace tui
