// Completion: the abbreviation file's entries, expanded by the library, as
// snippets.
#include <ctime>
#include <fstream>

#include <gtest/gtest.h>

#include "server_harness.h"

namespace {

using lsp_test::json;

// An entry per feature: prompts, a prompt asked twice, the cursor mark, the
// automatic ")", a "$" to escape, a header template.
const char *const kTable =
    "preamble\r\n"
    "~USEO USE <<Table>> IN 0 ORDER <<Tag>>~"
    "~SETX m.old<<Setting>> = SET(\"<<Setting>>\")~"
    "~WTW WAIT WINDOW \"\xFB\"~"
    "~ALLT ALLTRIM(~"
    "~CST cost$~"
    "~IFE IF \xFB\r\nELSE\r\nENDIF~"
    "~HDR * {PROG} by {AUTH}, {YEAR}~";

// GoogleTest builds a new fixture for each test, so server_ serves a single session. Tests that
// loop over cases make a harness per case instead.
class CompletionTest : public testing::Test {
 protected:
  // The items for the cursor at the end of the document's last line, to a
  // client that takes snippets or not.
  json Items(const std::string &text, const std::string &table, json options = json::object(), bool snippets = true) {
    return ItemsOf(server_, text, table, std::move(options), snippets);
  }
  // Static and handed its server, so that a test can question several fresh ones in turn; the
  // parameter hides the fixture's member of the same name.
  static json ItemsOf(lsp_test::ServerHarness &server_, const std::string &text, const std::string &table,
                      json options, bool snippets) {
    // The unnamed stream is closed at the end of this statement, so the whole table is on disk
    // before the server gets its first message. An empty table writes no file.
    if (!table.empty()) std::ofstream(server_.folder() + "/VORKDEMO.EXP", std::ios::binary) << table;
    const json capabilities = {{"textDocument", {{"completion", {{"completionItem", {{"snippetSupport", snippets}}}}}}}};
    server_.Initialize(std::move(options), {{"rootUri", "file://" + server_.folder()}, {"capabilities", capabilities}});
    const std::string uri = "file://" + server_.folder() + "/MAIN.PRG";
    server_.Open(uri, text);
    const size_t lastLine = std::count(text.begin(), text.end(), '\n');
    const size_t character = text.size() - (text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    server_.Request(1, "textDocument/completion",
                    {{"textDocument", {{"uri", uri}}}, {"position", {{"line", lastLine}, {"character", character}}}});
    server_.Run();
    return server_.Reply(1)["result"]["items"];
  }

  // A missing label fails the test but does not stop it: the caller goes on with an empty object.
  static json Item(const json &items, const std::string &label) {
    for (const json &item : items) {
      if (item["label"] == label) return item;
    }
    ADD_FAILURE() << "no item " << label;
    return json::object();
  }

  lsp_test::ServerHarness server_;
};

TEST_F(CompletionTest, EntriesBecomeSnippetsAsTheLibraryExpandsThem) {
  const json items = Items("x = 1\r\n  us", kTable, {{"vork", {{"headerAuthor", "Ann"}}}});
  // All seven entries come although only USEO starts with "us": narrowing the list is left to the
  // client.
  ASSERT_EQ(items.size(), 7u);
  // Only the label that begins with the typed letters takes their case, hence "useo" here beside
  // "SETX" and the others as the table spells them.
  const auto snippet = [&](const std::string &label) { return Item(items, label)["textEdit"]["newText"]; };
  // Each prompt becomes a numbered tab stop with its text as the default, and $0 is where the
  // cursor ends. In SETX the second, equal prompt is a bare $1, which repeats what the user types
  // in the first.
  EXPECT_EQ(snippet("useo"), "USE ${1:Table} IN 0 ORDER ${2:Tag}$0");
  EXPECT_EQ(snippet("SETX"), "m.old${1:Setting} = SET(\"$1\")$0");
  // The table's \xFB byte sets the place of $0. Without that mark $0 goes to the end, or before
  // the added ")" as in ALLT.
  EXPECT_EQ(snippet("WTW"), "WAIT WINDOW \"$0 \"");
  EXPECT_EQ(snippet("ALLT"), "ALLTRIM($0)");
  EXPECT_EQ(snippet("CST"), "cost\\$$0");
  EXPECT_EQ(snippet("IFE"), "IF $0 \r\nELSE\r\nENDIF");
  // The header holds the current year, so the expected text is built from the clock; tm_year
  // counts from 1900.
  const std::time_t now = std::time(nullptr);
  EXPECT_EQ(snippet("HDR"), "* MAIN.PRG by Ann, " + std::to_string(std::localtime(&now)->tm_year + 1900) + "$0");
  const json useo = Item(items, "useo");
  EXPECT_EQ(useo["filterText"], "useo");
  // The detail is the expansion as plain text, with the prompts' names in place of the tab stops.
  EXPECT_EQ(useo["detail"], "USE Table IN 0 ORDER Tag");
  EXPECT_EQ(useo["insertTextFormat"], 2);
  // The word typed before the cursor is replaced.
  EXPECT_EQ(useo["textEdit"]["range"], json::parse(R"({"start":{"line":1,"character":2},"end":{"line":1,"character":4}})"));
}

TEST_F(CompletionTest, AClientWithoutSnippetsGetsPlainTextWithTheDefaults) {
  const json items = Items("x = 1\r\nsetx", kTable, json::object(), false);
  const json setx = Item(items, "setx");
  EXPECT_EQ(setx["insertTextFormat"], 1);
  // Plain text has no linked stops, so the repeated prompt is written out twice, and below the "$"
  // of CST needs no backslash.
  EXPECT_EQ(setx["textEdit"]["newText"], "m.oldSetting = SET(\"Setting\")");
  EXPECT_EQ(Item(items, "CST")["textEdit"]["newText"], "cost$");
}

// Emacs and Vim filter in the letter case typed.
TEST_F(CompletionTest, TheLabelsFollowTheLetterCaseTyped) {
  // The typed letters stay as typed and the rest takes the case of the last one: "uS" gives
  // "uSEO". "x" does not begin the entry, so its label keeps the table's capitals.
  struct Case {
    const char *typed;
    const char *label;
  } cases[] = {{"us", "useo"}, {"Us", "Useo"}, {"uS", "uSEO"}, {"USE", "USEO"}, {"x", "USEO"}};
  for (const Case &c : cases) {
    lsp_test::ServerHarness server;
    const json useo = Item(ItemsOf(server, c.typed, kTable, json::object(), true), c.label);
    EXPECT_EQ(useo["filterText"], c.label) << c.typed;
  }
}

// The program name comes from the URI, which is UTF-8.
TEST_F(CompletionTest, TheHeadersProgramNameIsTheUrisSpelledInTheCodePage) {
  // The escapes are undone first, %C3%96 to one letter and %20 to a blank. A character the code
  // page lacks is left out of the name, not turned into "?" as in CodePage::Encode. The expected
  // text stops at "by", before the author and the year.
  struct Case {
    const char *uri;
    const char *header;
  } cases[] = {{"file:///w/K%C3%96LN%20AUFTRAG.PRG", "* K\u00D6LN AUFTRAG.PRG by"},
               {"file:///w/%E2%82%ACURO.PRG", "* URO.PRG by"}};  // the euro: not in code page 437
  for (const Case &c : cases) {
    lsp_test::ServerHarness server;
    std::ofstream(server.folder() + "/VORKDEMO.EXP", std::ios::binary) << kTable;
    server.Initialize({}, {{"rootUri", "file://" + server.folder()}});
    server.Open(c.uri, "hdr");
    server.Request(1, "textDocument/completion",
                   {{"textDocument", {{"uri", c.uri}}}, {"position", {{"line", 0}, {"character", 3}}}});
    server.Run();
    const json item = Item(server.Reply(1)["result"]["items"], "hdr");
    // Item gives an empty object for a missing label, and a const json must not be indexed by a
    // key it lacks, so the test stops here with the whole reply.
    ASSERT_TRUE(item.contains("textEdit")) << c.uri << ": " << server.Reply(1).dump();
    const std::string text = item["textEdit"]["newText"];
    EXPECT_TRUE(text.starts_with(c.header)) << c.uri << ": " << text;
  }
}

TEST_F(CompletionTest, AnLfDocumentGetsLfLineEnds) {
  // The table's own line ends are CR LF, so the LFs expected here come from the document. The
  // typed "ife" is in small letters, yet the inserted text keeps its capitals.
  const json items = Items("x = 1\nife", kTable);
  EXPECT_EQ(Item(items, "ife")["textEdit"]["newText"], "IF $0 \nELSE\nENDIF");
}

TEST_F(CompletionTest, AFileThatDoesNotLoadGivesNoItemsAndIsTold) {
  // The string only chooses the case and is never written: empty means no file at all, the
  // one-byte string a file of 70,000 tildes. The explicit length 1 keeps the NUL from making it
  // empty too.
  for (const std::string &table : {std::string(), std::string("\x00", 1)}) {
    lsp_test::ServerHarness server;
    if (!table.empty()) std::ofstream(server.folder() + "/VORKDEMO.EXP", std::ios::binary) << std::string(70000, '~');
    server.Initialize({}, {{"rootUri", "file://" + server.folder()}});
    server.Open("file:///w/A.PRG", "ife");
    for (int id = 1; id <= 2; ++id) {
      server.Request(id, "textDocument/completion",
                     {{"textDocument", {{"uri", "file:///w/A.PRG"}}}, {"position", {{"line", 0}, {"character", 3}}}});
    }
    server.Run();
    EXPECT_TRUE(server.Reply(1)["result"]["items"].empty());
    const std::vector<std::string> logs = server.Logs();
    ASSERT_EQ(logs.size(), 1u);  // once, not at every request
    EXPECT_NE(logs[0].find("VORKDEMO.EXP"), std::string::npos) << logs[0];
  }
}

}  // namespace
