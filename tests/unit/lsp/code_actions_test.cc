// Code actions: the library's line and case commands on the selection.
#include <gtest/gtest.h>

#include "server_harness.h"

namespace {

using lsp_test::json;

constexpr const char *kUri = "file:///work/MAIN.PRG";

// Each action's title and the text its one edit puts in, over the range it replaces.
std::map<std::string, std::string> Actions(const std::string &text, json range, json *replaced = nullptr) {
  lsp_test::ServerHarness server;
  server.Initialize();
  server.Open(kUri, text);
  server.Request(1, "textDocument/codeAction",
                 {{"textDocument", {{"uri", kUri}}}, {"range", range}, {"context", {{"diagnostics", json::array()}}}});
  server.Run();
  std::map<std::string, std::string> actions;
  // Held by name so that the array lives as long as the loop over it.
  const json reply = server.Reply(1);
  for (const json &action : reply["result"]) {
    const json edit = action["edit"]["changes"][kUri][0];
    // Cuts the shortcut off the title: "Upper case (Ctrl+U)" is stored as "Upper case". A title
    // without " (" stays whole, as find then gives npos. The replaced ranges below keep the full
    // title as key.
    actions[action["title"].get<std::string>().substr(0, action["title"].get<std::string>().find(" ("))] = edit["newText"];
    if (replaced) (*replaced)[action["title"].get<std::string>()] = edit["range"];
  }
  return actions;
}

json Range(int l1, int c1, int l2, int c2) {
  return {{"start", {{"line", l1}, {"character", c1}}}, {"end", {{"line", l2}, {"character", c2}}}};
}

TEST(CodeActions, TheLineCommandsTakeTheLinesTheSelectionTouches) {
  json replaced = json::object();
  const auto actions = Actions("a\r\nb\r\nc\r\n", Range(0, 1, 1, 1), &replaced);
  const std::map<std::string, std::string> expected = {
      {"Comment the lines", "*a\r\n*b\r\n"},
      {"Comment the lines and keep a copy", "*a\r\n*b\r\na\r\nb\r\n"},
      {"Shift the lines right", "\ta\r\n\tb\r\n"},
      {"Upper case", "\r\nB"},  // the selection's bytes: from after the a to after the b
  };
  // The whole map is compared, so an action that would change nothing here, such as "Lower case",
  // must be absent.
  EXPECT_EQ(actions, expected);
  EXPECT_EQ(replaced["Comment the lines (Ctrl+K C)"], Range(0, 0, 2, 0));
  EXPECT_EQ(replaced["Upper case (Ctrl+U)"], Range(0, 1, 1, 1));
}

TEST(CodeActions, OnlyWhatChangesIsOffered) {
  const auto actions = Actions("\t*A\r\n\t*B\r\nc\r\n", Range(0, 0, 2, 0));
  EXPECT_EQ(actions.at("Uncomment the lines"), "A\r\nB\r\n");
  EXPECT_EQ(actions.at("Shift the lines left"), "*A\r\n*B\r\n");
  EXPECT_EQ(actions.at("Lower case"), "\t*a\r\n\t*b\r\n");
  EXPECT_FALSE(actions.contains("Upper case"));
  EXPECT_TRUE(Actions("abc\r\n", Range(0, 1, 0, 1)).empty());  // no selection
}

TEST(CodeActions, TheLastLineWithoutALineEndKeepsItsEnd) {
  const auto actions = Actions("x\r\ny", Range(1, 0, 1, 1));
  EXPECT_EQ(actions.at("Comment the lines"), "*y");
  // The copy needs a line end between the two lines, but none is added after the last.
  EXPECT_EQ(actions.at("Comment the lines and keep a copy"), "*y\r\ny");
}

}  // namespace
