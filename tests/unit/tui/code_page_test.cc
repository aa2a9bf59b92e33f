// How the editor shows bytes and stores typed characters through a code page.
#include "tui/code_page.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/code_page_table.h"
#include "tui/key_decoder.h"

namespace tui {
namespace {

using vork_test::Page;

// In code page 437 the byte 0x82 is é, so it is shown as such. 0x0D and 0x7F are control bytes,
// and 0x81 has no character in 1252. Without a page even 0xE9 has no character to show, hence the
// null case.
TEST(CodePage, ControlAndUndefinedBytesShowAsAQuestionMark) {
  EXPECT_EQ(ShownCharacter(&Page(437), 0x82), U'é');
  EXPECT_EQ(ShownCharacter(&Page(437), 0x0D), U'?');
  EXPECT_EQ(ShownCharacter(&Page(437), 0x7F), U'?');
  EXPECT_EQ(ShownCharacter(&Page(1252), 0x81), U'?');
  EXPECT_EQ(ShownCharacter(nullptr, 0xE9), U'?');
}

// Runs the bytes through a KeyDecoder set to the page and collects what it reports, leaving out
// the events that name nothing. The loop ends once the queue is empty, so each case must yield its
// event by the call that takes its last byte.
std::vector<InputEvent> Typed(std::string_view bytes, const CodePage &page) {
  std::deque<int> units(bytes.begin(), bytes.end());
  // Where char is signed, 0xC3 is copied into the queue as -61; the cast brings it back to 195,
  // the unit a terminal read would give.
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
  // Code page 437 has no €, so the expected event is no key but a refusal that carries the
  // character.
  InputEvent euro = InputEvent::Of(InputKind::Unstorable);
  euro.character = U'€';
  InputEvent paste = InputEvent::Of(InputKind::Paste);
  // The three box characters become DA C4 BF, the lone LF becomes CR LF and é becomes 82, all
  // within one event.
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
