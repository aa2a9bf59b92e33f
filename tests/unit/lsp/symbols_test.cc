// Symbols, definitions and hover: the library's procedure scan and peek over
// the open documents and the workspace's program files.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "server_harness.h"

namespace {

using lsp_test::json;

// Line and character numbers in the tests count from zero in this text, so a line added or removed
// shifts the expected values. SetUp writes no MAIN.PRG to the folder; the server has this text
// only from Open.
constexpr const char *kMain =
    "DO PostAllOpenLedgerEntries\r\n"  // 0
    "x = Rounded(1)\r\n"                // 1
    "DO Elsewhere\r\n"                  // 2
    "DO OnDisk\r\n"                     // 3
    "\r\n"                              // 4
    "PROCEDURE PostAllOpenLedgerEntries\r\n"  // 5
    "RETURN\r\n"                        // 6
    "FUNCTION Rounded(m.value)\r\n"     // 7
    "RETURN ROUND(m.value, 2)\r\n";     // 8

// Both numbers count from zero: At(main_, 1, 5) points at the o of Rounded, since "x = " fills
// characters 0 to 3.
json At(const std::string &uri, int line, int character) {
  return {{"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", character}}}};
}

// Each test sends its messages, calls Run once and only then looks up replies by request id. The
// sources differ on purpose: an open document under the root, an open one outside it, a file only
// on disk, and one in a hidden folder.
class SymbolsTest : public testing::Test {
 protected:
  void SetUp() override {
    Write("ONDISK.prg", "* never opened\r\nPROCEDURE OnDisk\r\nRETURN\r\n");
    Write(".hidden/SECRET.PRG", "PROCEDURE Secret\r\nRETURN\r\n");
    server_.Initialize({}, {{"rootUri", "file://" + server_.folder()}});
    server_.Open(main_, kMain);
    server_.Open(other_, "* another\r\nPROCEDURE Elsewhere\r\nRETURN\r\n");
  }
  void Write(const std::string &name, const std::string &text) {
    std::filesystem::create_directories(std::filesystem::path(server_.folder() + "/" + name).parent_path());
    std::ofstream(server_.folder() + "/" + name, std::ios::binary) << text;
  }

  lsp_test::ServerHarness server_;
  // Must stay below server_: members are initialized in the order they are declared, and this one
  // calls server_.folder().
  const std::string main_ = "file://" + server_.folder() + "/MAIN.PRG";
  const std::string other_ = "file:///elsewhere/OTHER.PRG";
};

TEST_F(SymbolsTest, TheOutlineHasFullNamesAndEachDefinitionsLines) {
  server_.Request(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", main_}}}});
  server_.Run();
  const json symbols = server_.Reply(1)["result"];
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0]["name"], "PostAllOpenLedgerEntries");
  EXPECT_EQ(symbols[0]["detail"], "PROCEDURE");
  EXPECT_EQ(symbols[0]["selectionRange"], json::parse(R"({"start":{"line":5,"character":0},"end":{"line":5,"character":34}})"));
  EXPECT_EQ(symbols[0]["range"], json::parse(R"({"start":{"line":5,"character":0},"end":{"line":6,"character":6}})"));
  EXPECT_EQ(symbols[1]["name"], "Rounded");
  EXPECT_EQ(symbols[1]["detail"], "FUNCTION");
}

TEST_F(SymbolsTest, MoreDefinitionsAndLinesThanTheProcedureListHoldsAreAllListed) {
  std::string text;
  for (int i = 0; i < 1200; ++i) text += "PROCEDURE P" + std::to_string(i) + "\r\nRETURN\r\n";
  server_.Open("file:///w/MANY.PRG", text);
  std::string longText;
  // 70000 lines go past 65535, the most 16 bits hold; a line number cut to 16 bits would come back
  // as 4464.
  for (int i = 0; i < 70000; ++i) longText += "x = 1\r\n";
  server_.Open("file:///w/LONG.PRG", longText + "PROCEDURE Late\r\nRETURN\r\n");
  server_.Request(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", "file:///w/MANY.PRG"}}}});
  server_.Request(2, "textDocument/documentSymbol", {{"textDocument", {{"uri", "file:///w/LONG.PRG"}}}});
  server_.Run();
  const json late = server_.Reply(2)["result"];
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0]["selectionRange"]["start"]["line"], 70000);
  const json symbols = server_.Reply(1)["result"];
  ASSERT_EQ(symbols.size(), 1200u);
  for (const int i : {0, 511, 512, 1199}) {
    EXPECT_EQ(symbols[i]["name"], "P" + std::to_string(i));
    EXPECT_EQ(symbols[i]["selectionRange"]["start"]["line"], 2 * i);
  }
}

TEST_F(SymbolsTest, DefinitionsAreFoundAcrossTheWorkspace) {
  struct Case {
    const char *what;
    int line, character;
    std::string uri;  // empty: no definition
    // Counts from zero; negative means the result must be null. With an empty uri, 0 or more means
    // ONDISK.prg, whose full name depends on the server's folder.
    int definitionLine;
  } cases[] = {
      {"on DO", 0, 0, main_, 5},
      {"in the middle of the name", 0, 10, main_, 5},
      {"just after the name", 0, 27, main_, 5},
      {"on a function call after '='", 1, 5, main_, 7},
      {"in another open document", 2, 4, other_, 1},
      {"in a file of the workspace never opened", 3, 3, "", 1},
      {"on a line that names nothing", 4, 0, "", -1},
  };
  int id = 0;
  for (const Case &c : cases) server_.Request(++id, "textDocument/definition", At(main_, c.line, c.character));
  server_.Run();
  id = 0;
  for (const Case &c : cases) {
    const json result = server_.Reply(++id)["result"];
    if (c.definitionLine < 0) {
      EXPECT_TRUE(result.is_null()) << c.what << ": " << result.dump();
      continue;
    }
    ASSERT_EQ(result.size(), 1u) << c.what << ": " << result.dump();
    EXPECT_EQ(result[0]["uri"], c.uri.empty() ? "file://" + server_.folder() + "/ONDISK.prg" : c.uri) << c.what;
    EXPECT_EQ(result[0]["range"]["start"]["line"], c.definitionLine) << c.what;
  }
}

// Names that share their first ten characters, as real code has them: the
// whole name decides, in any letter case; only where no whole name matches do
// the first ten characters, and then every such definition is offered.
TEST_F(SymbolsTest, LongNamesAreTheWholeNameInAnyCaseElseTheirFirstTen) {
  const std::string posting = "file:///elsewhere/POSTING.PRG";
  server_.Open(posting, "PROCEDURE AR_POST0009\r\nRETURN\r\nPROCEDURE setpdriver\r\nRETURN\r\n");
  server_.Open("file:///elsewhere/CALLS.PRG",
               "DO AR_POST0005\r\n"     // 0
               "DO SETPDRIVER\r\n"      // 1
               "DO AR_POST0009\r\n"     // 2
               "DO ar_post0001x\r\n"    // 3
               "DO AR_POST0\r\n"        // 4
               "PROCEDURE AR_POST0005\r\n"  // 5
               "RETURN\r\n");
  struct Case {
    const char *what;
    int line;
    // Order counts, since whole vectors are compared: for ar_post0001x the calling document's own
    // definition comes before the one in POSTING.PRG, though that was opened first. The shared
    // part is ar_post000; AR_POST0 has only eight characters and finds nothing.
    std::vector<std::pair<std::string, int>> found;
  } cases[] = {
      {"the whole name in the same file", 0, {{"file:///elsewhere/CALLS.PRG", 5}}},
      {"the whole name in another case, another file", 1, {{posting, 2}}},
      {"the whole name, though another shares ten characters", 2, {{posting, 0}}},
      {"ten characters shared by two: both", 3, {{"file:///elsewhere/CALLS.PRG", 5}, {posting, 0}}},
      {"a shorter name is whole or nothing", 4, {}},
  };
  int id = 0;
  for (const Case &c : cases) {
    server_.Request(++id, "textDocument/definition", At("file:///elsewhere/CALLS.PRG", c.line, 4));
  }
  server_.Run();
  id = 0;
  for (const Case &c : cases) {
    const json result = server_.Reply(++id)["result"];
    std::vector<std::pair<std::string, int>> found;
    // A null result has no elements to loop over, so it leaves found empty just as an empty array
    // does.
    for (const json &location : result) found.emplace_back(location["uri"], location["range"]["start"]["line"]);
    EXPECT_EQ(found, c.found) << c.what << ": " << result.dump();
  }
}

TEST_F(SymbolsTest, HoverShowsTheDefinitionAsThePeekWindowWould) {
  server_.Request(1, "textDocument/hover", At(main_, 1, 6));
  server_.Run();
  EXPECT_EQ(server_.Reply(1)["result"]["contents"]["value"],
            "```foxpro\nFUNCTION Rounded(m.value)\nRETURN ROUND(m.value, 2)\n```\n\nMAIN.PRG:8\n");
}

TEST_F(SymbolsTest, WorkspaceSymbolsFilterByTheQueryAndFollowTheFiles) {
  // The query is no unbroken part of OnDisk: its letters only occur there in that order, and in
  // another case.
  server_.Request(1, "workspace/symbol", {{"query", "ondk"}});
  server_.Request(2, "workspace/symbol", {{"query", ""}});
  // Type 3 is Deleted in the protocol. The file itself stays on disk, so the notice alone must
  // take OnDisk out. Its place between requests 2 and 3 matters: the earlier one still lists
  // OnDisk, the later finds nothing.
  server_.Notify("workspace/didChangeWatchedFiles",
                 {{"changes", json::array({{{"uri", "file://" + server_.folder() + "/ONDISK.prg"}, {"type", 3}}})}});
  server_.Request(3, "workspace/symbol", {{"query", "ondisk"}});
  server_.Run();
  const json first = server_.Reply(1)["result"];
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["name"], "OnDisk");
  EXPECT_EQ(first[0]["containerName"], "ONDISK.prg");
  std::set<std::string> all;
  for (const json &s : server_.Reply(2)["result"]) all.insert(s["name"]);
  EXPECT_EQ(all, (std::set<std::string>{"PostAllOpenLedgerEntries", "Rounded", "Elsewhere", "OnDisk"}));  // no Secret
  EXPECT_TRUE(server_.Reply(3)["result"].empty());
}

}  // namespace
