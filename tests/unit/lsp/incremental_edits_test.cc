// Random incremental changes, given in UTF-16 positions as editors give them,
// applied by the server to its window and by the test to a plain UTF-16
// string: the two must end with the same text.
#include <random>

#include <gtest/gtest.h>

#include "lsp/code_page.h"
#include "server_harness.h"

namespace {

using lsp_test::json;

constexpr const char *kUri = "file:///work/EDITS.PRG";

std::string Utf8(const std::u16string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    lsp::AppendUtf8(out, c);
  }
  return out;
}

// A position as the editor counts it: lines end at LF, characters are UTF-16 units.
json PositionAt(const std::u16string &text, size_t offset) {
  size_t line = 0;
  size_t start = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == u'\n') {
      ++line;
      start = i + 1;
    }
  }
  return {{"line", line}, {"character", offset - start}};
}

// Offsets an editor may name: not inside a surrogate pair nor a CR LF.
bool Addressable(const std::u16string &text, size_t offset) {
  if (offset == 0 || offset == text.size()) return true;
  const char16_t before = text[offset - 1];
  return !(before >= 0xD800 && before < 0xDC00) && !(before == u'\r' && text[offset] == u'\n');
}

TEST(IncrementalEdits, RandomChangesGiveTheSameTextInTheServerAndInAString) {
  // Letters, line ends of all kinds, letters of the code page and one it lacks
  // (the euro) and a character outside the BMP.
  const std::u16string pieces[] = {u"a",  u"IF x", u"ENDIF", u"\r\n", u"\n", u"\r", u" ", u"\t",
                                   u"é", u"─",    u"€",    u"\U0001F600", u"PROCEDURE P\r\n"};
  std::mt19937 random(1994);
  std::u16string text = u"* start\r\nIF a\r\n\tb\r\nENDIF\r\n";
  lsp_test::ServerHarness server;
  server.Initialize();
  server.Open(kUri, Utf8(text));
  int version = 1;
  for (int round = 0; round < 3000; ++round) {
    json changes = json::array();
    const int count = 1 + static_cast<int>(random() % 3);
    for (int c = 0; c < count; ++c) {
      if (random() % 200 == 0) {
        text = u"IF b\n\tc\nENDIF";
        changes.push_back({{"text", Utf8(text)}});
        continue;
      }
      size_t from = random() % (text.size() + 1);
      size_t to = std::min(text.size(), from + random() % 6);
      while (!Addressable(text, from)) --from;
      while (!Addressable(text, to)) ++to;
      std::u16string inserted;
      for (int n = static_cast<int>(random() % 3); n > 0; --n) inserted += pieces[random() % std::size(pieces)];
      const json range = {{"start", PositionAt(text, from)}, {"end", PositionAt(text, to)}};
      // Half of the ranges come end first.
      changes.push_back({{"range", random() % 2 ? range : json{{"start", range["end"]}, {"end", range["start"]}}},
                         {"text", Utf8(inserted)}});
      text.replace(from, to - from, inserted);
    }
    server.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", ++version}}},
                                             {"contentChanges", changes}});
  }
  server.Run();
  const lsp::Document &document = *server.session().documents.at(kUri);
  EXPECT_EQ(document.text().Text(), document.codePage().Encode(Utf8(text)));
  EXPECT_EQ(document.version(), version);
  // The euro and the emoji the code page lacks are told once, not at every change.
  const std::vector<std::string> logs = server.Logs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("code page 437 lacks"), std::string::npos) << logs[0];
  // And shown to the user, with how to set the editor's encoding.
  const std::vector<std::string> shown = server.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Set it to cp437"), std::string::npos) << shown[0];
}

}  // namespace
