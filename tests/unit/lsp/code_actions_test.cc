// Code actions: the library's line and case commands on the selection.
#include <gtest/gtest.h>

#include "server_harness.h"

namespace {

using lsp_test::json;

constexpr const char *kUri = "file:///work/MAIN.PRG";

using lsp_test::Applied;

struct Offered {
  std::map<std::string, std::string> texts;  // by title: the document after the edits, or "disabled: REASON"
  std::map<std::string, json> edits;
};

// Runs a whole session on a server of its own, so no document carries over between calls. The
// messages go in first and the reply is read only after Run.
Offered Actions(const std::string &text, json range, bool disabledSupport = false) {
  lsp_test::ServerHarness server;
  server.Initialize({}, {{"capabilities", {{"textDocument", {{"codeAction", {{"disabledSupport", disabledSupport}}}}}}}});
  server.Open(kUri, text);
  server.Request(1, "textDocument/codeAction",
                 {{"textDocument", {{"uri", kUri}}}, {"range", range}, {"context", {{"diagnostics", json::array()}}}});
  server.Run();
  Offered offered;
  for (const json &action : server.Reply(1)["result"]) {
    // The title is cut before its first " (", so the tests name actions without what follows
    // there. Where there is none, find gives npos and substr keeps the whole title.
    const std::string title = action["title"].get<std::string>().substr(0, action["title"].get<std::string>().find(" ("));
    // This comes before the edit is read, because operator[] on a const json needs the key to be
    // there.
    if (action.contains("disabled")) {
      offered.texts[title] = "disabled: " + action["disabled"]["reason"].get<std::string>();
      continue;
    }
    offered.edits[title] = action["edit"]["changes"][kUri];
    offered.texts[title] = Applied(text, offered.edits[title]);
  }
  return offered;
}

json Range(int l1, int c1, int l2, int c2) {
  return {{"start", {{"line", l1}, {"character", c1}}}, {"end", {{"line", l2}, {"character", c2}}}};
}

// Each edit replaces only the bytes the command changed.
TEST(CodeActions, TheLineCommandsTakeTheLinesTheSelectionTouches) {
  const Offered offered = Actions("a\r\nb\r\nc\r\n", Range(0, 1, 1, 1));
  const std::map<std::string, std::string> expected = {
      {"Comment the lines", "*a\r\n*b\r\nc\r\n"},
      {"Comment the lines and keep a copy", "*a\r\n*b\r\na\r\nb\r\nc\r\n"},
      {"Shift the lines right", "\ta\r\n\tb\r\nc\r\n"},
      {"Upper case", "a\r\nB\r\nc\r\n"},  // the selection's bytes: from after the a to after the b
  };
  // Comparing the whole map also shows that nothing else is offered, such as Lower case, which
  // would change nothing here.
  EXPECT_EQ(offered.texts, expected);
  EXPECT_EQ(offered.edits.at("Comment the lines"),
            json::parse(R"([{"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}},"newText":"*"},
                            {"range":{"start":{"line":1,"character":0},"end":{"line":1,"character":0}},"newText":"*"}])"));
  EXPECT_EQ(offered.edits.at("Upper case"),
            json::parse(R"([{"range":{"start":{"line":1,"character":0},"end":{"line":1,"character":1}},"newText":"B"}])"));
}

TEST(CodeActions, OnlyWhatChangesIsOffered) {
  const Offered offered = Actions("\t*A\r\n\t*B\r\nc\r\n", Range(0, 0, 2, 0));
  // Uncommenting takes the tab along with the star, while the shift below removes only the tab.
  EXPECT_EQ(offered.texts.at("Uncomment the lines"), "A\r\nB\r\nc\r\n");
  EXPECT_EQ(offered.texts.at("Shift the lines left"), "*A\r\n*B\r\nc\r\n");
  EXPECT_EQ(offered.texts.at("Lower case"), "\t*a\r\n\t*b\r\nc\r\n");
  EXPECT_FALSE(offered.texts.contains("Upper case"));
  EXPECT_TRUE(Actions("abc\r\n", Range(0, 1, 0, 1)).texts.empty());  // no selection
}

TEST(CodeActions, TheLastLineWithoutALineEndKeepsItsEnd) {
  const Offered offered = Actions("x\r\ny", Range(1, 0, 1, 1));
  EXPECT_EQ(offered.texts.at("Comment the lines"), "x\r\n*y");
  // The copy needs a line end before it, which the last line lacks, so one is put between the two
  // and none after.
  EXPECT_EQ(offered.texts.at("Comment the lines and keep a copy"), "x\r\n*y\r\ny");
}

// A document read in the wrong encoding: its box drawing is held as '?', and
// no edit may send that back. Only a copy of the line would.
TEST(CodeActions, ACharacterTheCodePageLacksIsNeverSentBack) {
  const std::string text = "a = \"\u20AC\"\r\nb\r\n";
  for (const bool disabledSupport : {true, false}) {
    const Offered offered = Actions(text, Range(0, 0, 2, 0), disabledSupport);
    // The star is inserted ahead of the line and the euro sign lies outside the edit, so the
    // client's own text keeps it.
    EXPECT_EQ(offered.texts.at("Comment the lines"), "*a = \"\u20AC\"\r\n*b\r\n");
    EXPECT_EQ(offered.texts.at("Upper case"), "A = \"\u20AC\"\r\nB\r\n");
    if (disabledSupport) {
      EXPECT_EQ(offered.texts.at("Comment the lines and keep a copy"),
                "disabled: line 1 holds a character that code page 437 lacks (held as '?'): read the file as cp437");
    } else {
      EXPECT_FALSE(offered.texts.contains("Comment the lines and keep a copy"));
    }
  }
}

}  // namespace
