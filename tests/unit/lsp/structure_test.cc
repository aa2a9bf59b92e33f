// The structure features of the server: diagnostics, folding, highlight,
// selection ranges, references and rename, signature help, document links
// and semantic tokens, all from the library's levels and line classes.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "server_harness.h"

namespace {

using lsp_test::json;

// 302 characters, enough for the long-line finding.
const std::string kLongLine = "* " + std::string(300, 'x');

const std::string kMain =
    "* Orders: posting\r\n"                 // 0
    "* and totals\r\n"                      // 1
    "PROCEDURE Main\r\n"                    // 2
    "PARAMETERS m.customer, m.limit\r\n"    // 3
    "IF m.limit > 0\r\n"                    // 4
    "  DO CASE\r\n"                         // 5
    "  CASE m.customer = 'IF'\r\n"          // 6
    "    DO Post WITH 1, 2\r\n"             // 7
    "  OTHERWISE\r\n"                       // 8
    "    x = Total(3) && Total(\r\n"        // 9
    "  ENDCASE\r\n"                         // 10
    "endi\r\n"                              // 11
    "RETURN\r\n"                            // 12
    "\r\n"                                  // 13
    "FUNCTION Total\r\n"                    // 14
    "PARAMETERS n\r\n"                      // 15
    "FOR i = 1 TO n\r\n"                    // 16
    "RETURN n\r\n"                          // 17
    "PROCEDURE Post\r\n"                    // 18
    "PARAMETERS a, b\r\n"                   // 19
    "TEXT\r\n"                              // 20
    "DO Post\r\n"                           // 21
    "ENDTEXT\r\n"                           // 22
    "ENDIF\r\n"                             // 23
    + kLongLine + "\r\n";                   // 24

json Doc(const std::string &uri) { return {{"textDocument", {{"uri", uri}}}}; }
// Lines and characters count from 0, as in the protocol.
json At(const std::string &uri, int line, int character) {
  json p = Doc(uri);
  p["position"] = {{"line", line}, {"character", character}};
  return p;
}
json RangeOf(int line, int from, int to) {
  return {{"start", {{"line", line}, {"character", from}}}, {"end", {{"line", line}, {"character", to}}}};
}

class StructureTest : public testing::Test {
 protected:
  // Queues the start of the session without running it; each test adds its requests and calls Run
  // itself. The two files are on disk by then. MAIN.PRG is not: the server knows it from the
  // didOpen alone.
  void SetUp() override {
    // Two calls of Post in different case, then three places that are no calls: a string, a
    // comment and the body of a TEXT block.
    Write("OTHER.PRG", "DO post\r\n=POST(1)\r\n? 'Post('\r\n* DO Post\r\nTEXT\r\nDO Post\r\nENDTEXT\r\n");
    Write("lib.prg", "PROCEDURE Lib\r\n");
    server_.Initialize({}, {{"rootUri", "file://" + server_.folder()}});
    server_.Open(main_, kMain);
  }
  void Write(const std::string &name, const std::string &text) {
    // Binary mode writes the line ends as they are given. The stream is a temporary, so the file
    // is closed by the end of the statement.
    std::ofstream(server_.folder() + "/" + name, std::ios::binary) << text;
  }
  // The last diagnostics told for the document.
  json Diagnostics(const std::string &uri) {
    // Stays null if nothing was ever reported, which differs from the empty array of a report
    // without findings.
    json last;
    for (const json &m : server_.output()) {
      if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri) last = m["params"]["diagnostics"];
    }
    return last;
  }
  // "LINE:CODE:message" per diagnostic.
  std::vector<std::string> Findings(const std::string &uri) {
    std::vector<std::string> found;
    for (const json &d : Diagnostics(uri)) {
      found.push_back(std::to_string(d["range"]["start"]["line"].get<int>()) + ":" + d["code"].get<std::string>() + ":" +
                      d["message"].get<std::string>());
    }
    return found;
  }
  std::vector<std::string> Lines(const json &ranges, const char *first = "startLine", const char *last = "endLine") {
    std::vector<std::string> found;
    for (const json &r : ranges) found.push_back(std::to_string(r[first].get<int>()) + "-" + std::to_string(r[last].get<int>()));
    return found;
  }

  // Must stay above the two addresses: members are initialized in the order of declaration, and
  // both need the folder that the harness creates in its constructor.
  lsp_test::ServerHarness server_;
  const std::string main_ = "file://" + server_.folder() + "/MAIN.PRG";
  const std::string other_ = "file://" + server_.folder() + "/OTHER.PRG";
};

TEST_F(StructureTest, DiagnosticsNameWhatTheEngineSeesAndEachCanBeTurnedOff) {
  server_.Run();
  // The order counts, and it goes by kind before line: both unclosed structures, then the stray
  // closer, the short form and the long line. That is why 11 comes after 23.
  const std::vector<std::string> expected = {
      "4:unclosed:IF is never closed: ENDIF is missing",
      "16:unclosed:FOR is never closed: ENDFOR is missing",
      "23:stray-closer:ENDIF closes nothing",
      "11:short-form:endi is not ENDIF to the indentation: it takes only keywords written in full",
      "24:long-line:longer than re-indentation takes: the line is left as it stands",
  };
  EXPECT_EQ(Findings(main_), expected);
  // The finding marks only the keyword of the opening line, not the whole structure.
  EXPECT_EQ(Diagnostics(main_)[0]["range"], RangeOf(4, 0, 2));
  // In the protocol 1 is an error and 4 a hint, so the long line at index 4 gets the mildest
  // level.
  EXPECT_EQ(Diagnostics(main_)[0]["severity"], 1);
  EXPECT_EQ(Diagnostics(main_)[4]["severity"], 4);

  // Each run is a new server. Changes that come together settle once: one
  // report, of the text and settings they leave.
  const size_t told = server_.output().size();
  // Run emptied the queue and the next one makes a new server, so the session has to be opened
  // from the start.
  server_.Initialize({}, {{"rootUri", "file://" + server_.folder()}});
  server_.Open(main_, kMain);
  // Writing ENDIF over endi closes the IF and removes two findings, the unclosed IF and the short
  // form. The settings below turn off two more, and the FOR remains.
  server_.Notify("textDocument/didChange", {{"textDocument", {{"uri", main_}, {"version", 2}}},
                                            {"contentChanges", json::array({{{"range", RangeOf(11, 0, 4)}, {"text", "ENDIF"}}})}});
  server_.Notify("workspace/didChangeConfiguration",
                 {{"settings", {{"vork", {{"diagnoseLongLines", false}, {"diagnoseStrayClosers", false}}}}}});
  server_.Run();
  EXPECT_EQ(Findings(main_), (std::vector<std::string>{"16:unclosed:FOR is never closed: ENDFOR is missing"}));
  size_t reports = 0;
  for (size_t i = told; i < server_.output().size(); ++i) {
    reports += server_.output()[i].value("method", "") == "textDocument/publishDiagnostics" ? 1 : 0;
  }
  EXPECT_EQ(reports, 1u);

  // A closed document's findings are taken back.
  server_.Initialize();
  server_.Open(main_, kMain);
  server_.Notify("textDocument/didClose", Doc(main_));
  server_.Run();
  // An empty array and not null: the server has to send an empty report, or the editor would go on
  // showing the old findings.
  EXPECT_EQ(Diagnostics(main_), json::array());
}

TEST_F(StructureTest, TheShortFormsQuickFixWritesTheKeywordInFull) {
  // The range is empty, a cursor inside endi, which must be enough to be offered the fix. The
  // second request is on RETURN, which has nothing to fix.
  server_.Request(1, "textDocument/codeAction",
                  {{"textDocument", {{"uri", main_}}}, {"range", RangeOf(11, 2, 2)}, {"context", {{"diagnostics", json::array()}}}});
  server_.Request(2, "textDocument/codeAction",
                  {{"textDocument", {{"uri", main_}}}, {"range", RangeOf(12, 0, 0)}, {"context", {{"diagnostics", json::array()}}}});
  server_.Run();
  const json actions = server_.Reply(1)["result"];
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0]["kind"], "quickfix");
  // The edit replaces the four characters of endi, and the new keyword is in lower case as the old
  // one was.
  EXPECT_EQ(actions[0]["edit"]["changes"][main_], json::array({{{"range", RangeOf(11, 0, 4)}, {"newText", "endif"}}}));
  EXPECT_EQ(server_.Reply(2)["result"], json::array());
}

TEST_F(StructureTest, FoldsDefinitionsStructuresAndCommentRuns) {
  server_.Request(1, "textDocument/foldingRange", Doc(main_));
  server_.Run();
  // Definitions to their last line that is not blank; the unclosed IF and FOR fold nothing.
  EXPECT_EQ(Lines(server_.Reply(1)["result"]), (std::vector<std::string>{"2-12", "14-17", "18-24", "5-10", "20-22", "0-1"}));
}

TEST_F(StructureTest, HighlightsAndSelectionsFollowTheStructure) {
  server_.Request(1, "textDocument/documentHighlight", At(main_, 8, 4));  // OTHERWISE
  server_.Request(2, "textDocument/documentHighlight", At(main_, 5, 2));  // the DO of DO CASE
  server_.Request(3, "textDocument/documentHighlight", At(main_, 9, 4));  // no keyword
  server_.Request(4, "textDocument/selectionRange", {{"textDocument", {{"uri", main_}}},
                                                     {"positions", json::array({{{"line", 9}, {"character", 4}}})}});
  server_.Run();
  std::vector<std::string> places;
  // A place is written as line:from-to, so "5:2-9" is the whole of DO CASE, both words.
  for (const json &h : server_.Reply(1)["result"]) {
    places.push_back(std::to_string(h["range"]["start"]["line"].get<int>()) + ":" +
                     std::to_string(h["range"]["start"]["character"].get<int>()) + "-" +
                     std::to_string(h["range"]["end"]["character"].get<int>()));
  }
  EXPECT_EQ(places, (std::vector<std::string>{"5:2-9", "6:2-6", "8:2-11", "10:2-9"}));
  // The same set is expected from whichever of its keywords the cursor is on.
  EXPECT_EQ(server_.Reply(2)["result"], server_.Reply(1)["result"]);
  EXPECT_EQ(server_.Reply(3)["result"], json::array());
  std::vector<std::string> chain;
  // Follows the parents outwards from the innermost range. The outermost has none, so value gives
  // null and the loop ends.
  for (json r = server_.Reply(4)["result"][0]; !r.is_null(); r = r.value("parent", json())) {
    chain.push_back(std::to_string(r["range"]["start"]["line"].get<int>()) + ":" +
                    std::to_string(r["range"]["start"]["character"].get<int>()) + "-" +
                    std::to_string(r["range"]["end"]["line"].get<int>()) + ":" +
                    std::to_string(r["range"]["end"]["character"].get<int>()));
  }
  // x, its line, DO CASE (as Ctrl+S selects it), the procedure, the document.
  EXPECT_EQ(chain, (std::vector<std::string>{"9:4-9:5", "9:0-9:26", "5:0-11:0", "2:0-14:0", "0:0-25:0"}));
}

TEST_F(StructureTest, ReferencesAndRenameTakeCallsAcrossTheWorkspaceOnly) {
  // The lambda is called on the spot, to add a field to the position. Character 12 is inside Post,
  // which starts at 10: the cursor need not be at the start of a name.
  server_.Request(1, "textDocument/references", [&] {
    json p = At(main_, 18, 12);
    p["context"] = {{"includeDeclaration", true}};
    return p;
  }());
  // Asked from a call, where the request before was asked from the definition: both must find the
  // same procedure.
  server_.Request(2, "textDocument/rename", [&] {
    json p = At(main_, 7, 8);
    p["newName"] = "Book";
    return p;
  }());
  server_.Request(3, "textDocument/prepareRename", At(main_, 7, 4));   // DO
  server_.Request(4, "textDocument/prepareRename", At(main_, 9, 4));   // x: no definition
  server_.Request(5, "textDocument/prepareRename", At(main_, 9, 10));  // Total
  // A name may not start with a digit, so this is refused as invalid params and no edits are
  // given.
  server_.Request(6, "textDocument/rename", [&] {
    json p = At(main_, 7, 8);
    p["newName"] = "2x";
    return p;
  }());
  server_.Run();
  std::vector<std::string> found;
  for (const json &l : server_.Reply(1)["result"]) {
    found.push_back((l["uri"] == main_ ? "MAIN:" : "OTHER:") + std::to_string(l["range"]["start"]["line"].get<int>()) + ":" +
                    std::to_string(l["range"]["start"]["character"].get<int>()));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"MAIN:7:7", "MAIN:18:10", "OTHER:0:3", "OTHER:1:1"}));
  const json changes = server_.Reply(2)["result"]["changes"];
  EXPECT_EQ(changes[main_].size(), 2u);
  // OTHER.PRG was not opened, so its edits come from the file on disk. It has post and POST, which
  // shows that case does not matter in finding a call, and both become Book as typed.
  EXPECT_EQ(changes[other_], json::parse(R"([{"range":{"start":{"line":0,"character":3},"end":{"line":0,"character":7}},"newText":"Book"},
                                             {"range":{"start":{"line":1,"character":1},"end":{"line":1,"character":5}},"newText":"Book"}])"));
  EXPECT_EQ(server_.Reply(3)["error"]["message"], "DO is a keyword");
  EXPECT_EQ(server_.Reply(4)["error"]["message"], "x is no PROCEDURE or FUNCTION defined here");
  // The range covers the name alone, characters 8 to 13, though the cursor was in the middle of
  // it.
  EXPECT_EQ(server_.Reply(5)["result"], json({{"range", RangeOf(9, 8, 13)}, {"placeholder", "Total"}}));
  EXPECT_EQ(server_.Reply(6)["error"]["code"], -32602);
}

TEST_F(StructureTest, SignatureHelpReadsTheParametersLine) {
  server_.Request(1, "textDocument/signatureHelp", At(main_, 7, 20));  // DO Post WITH 1, |
  server_.Request(2, "textDocument/signatureHelp", At(main_, 9, 14));  // Total(|
  // Inside the condition of an IF, which is no call, so the result is null.
  server_.Request(3, "textDocument/signatureHelp", At(main_, 4, 5));
  server_.Run();
  EXPECT_EQ(server_.Reply(1)["result"]["signatures"][0]["label"], "DO Post WITH a, b");
  EXPECT_EQ(server_.Reply(1)["result"]["activeParameter"], 1);
  EXPECT_EQ(server_.Reply(2)["result"]["signatures"][0]["label"], "Total(n)");
  EXPECT_EQ(server_.Reply(2)["result"]["activeParameter"], 0);
  EXPECT_TRUE(server_.Reply(3)["result"].is_null());
}

TEST_F(StructureTest, LinksLeadToTheFilesALineNames) {
  const std::string uri = "file://" + server_.folder() + "/LINKS.PRG";
  // The names differ from the files in case, and the first two have no extension, yet they must be
  // found. Missing has no file, and the WHILE of DO WHILE is a keyword, so neither gets a link.
  server_.Open(uri, "DO other WITH 1\r\nset proc to LIB\r\n#INCLUDE \"lib.prg\"\r\nDO Missing\r\nDO WHILE .T.\r\nENDDO\r\n");
  server_.Request(1, "textDocument/documentLink", Doc(uri));
  server_.Run();
  std::vector<std::string> links;
  for (const json &l : server_.Reply(1)["result"]) {
    // Only the last part of the target is compared, as the scratch folder has another name in each
    // run. In "2:10 lib.prg" the link starts behind the quote at character 9.
    links.push_back(std::to_string(l["range"]["start"]["line"].get<int>()) + ":" +
                    std::to_string(l["range"]["start"]["character"].get<int>()) + " " +
                    std::filesystem::path(l["target"].get<std::string>()).filename().string());
  }
  EXPECT_EQ(links, (std::vector<std::string>{"0:3 OTHER.PRG", "1:12 lib.prg", "2:10 lib.prg"}));
}

TEST_F(StructureTest, SemanticTokensMarkKeywordsCommandsAndLiterals) {
  const std::string uri = "file://" + server_.folder() + "/T.PRG";
  server_.Open(uri, "* note\r\nIF a = 'IF' && if\r\n  USE orders\r\nENDIF\r\nPROCEDURE Go\r\nTEXT\r\nIF\r\nENDTEXT\r\n");
  server_.Request(1, "textDocument/semanticTokens/full", Doc(uri));
  server_.Request(2, "textDocument/semanticTokens/range", [&] {
    json p = Doc(uri);
    // The range ends at character 4, inside USE, which covers 2 to 5. The token is still given
    // whole.
    p["range"] = {{"start", {{"line", 2}, {"character", 0}}}, {"end", {{"line", 2}, {"character", 4}}}};
    return p;
  }());
  server_.Run();
  const std::vector<int> data = server_.Reply(1)["result"]["data"];
  // line delta, start delta, length, type, modifiers
  const std::vector<int> expected = {
      0, 0, 6, 2, 0,   // * note: comment
      1, 0, 2, 0, 0,   // IF: keyword
      0, 7, 4, 3, 0,   // 'IF': string
      0, 5, 5, 2, 0,   // && if: comment
      1, 2, 3, 0, 2,   // USE: a command
      1, 0, 5, 0, 0,   // ENDIF
      1, 0, 9, 0, 0,   // PROCEDURE
      0, 10, 2, 1, 1,  // Go: a definition
      1, 0, 4, 0, 0,   // TEXT
      1, 0, 2, 3, 0,   // its body: a string
      1, 0, 7, 0, 0,   // ENDTEXT
  };
  EXPECT_EQ(data, expected);
  // The first token counts from the start of the document even when only a range is asked for, so
  // USE has line delta 2 here and 1 in the full reply.
  EXPECT_EQ(server_.Reply(2)["result"]["data"], json::parse("[2,2,3,0,2]"));
}

// Every provider announced answers its request, and nothing unannounced is served.
TEST_F(StructureTest, CapabilitiesAreExactlyTheFeatures) {
  // One provider may stand for several requests, so the semantic tokens are listed twice.
  const std::pair<const char *, const char *> features[] = {
      {"foldingRangeProvider", "textDocument/foldingRange"},
      {"documentHighlightProvider", "textDocument/documentHighlight"},
      {"selectionRangeProvider", "textDocument/selectionRange"},
      {"referencesProvider", "textDocument/references"},
      {"renameProvider", "textDocument/prepareRename"},
      {"signatureHelpProvider", "textDocument/signatureHelp"},
      {"documentLinkProvider", "textDocument/documentLink"},
      {"semanticTokensProvider", "textDocument/semanticTokens/full"},
      {"semanticTokensProvider", "textDocument/semanticTokens/range"},
  };
  // Id 0 belongs to initialize. From 1 on, the request with id i is for features[i - 1], which the
  // checks below rely on.
  int id = 1;
  for (const auto &[provider, method] : features) {
    json p = At(main_, 9, 10);
    // All methods get the same params, with a position, a list of positions and a range, so that
    // each finds the fields it needs.
    p["positions"] = json::array({{{"line", 0}, {"character", 0}}});
    p["range"] = RangeOf(0, 0, 1);
    server_.Request(id++, method, p);
  }
  // The loop left id at 10, one past the nine features, so this request has a number of its own
  // and the loop over the replies stops before it.
  server_.Request(id, "textDocument/implementation", At(main_, 0, 0));
  server_.Run();
  const json capabilities = server_.Reply(0)["result"]["capabilities"];
  for (int i = 1; i < id; ++i) {
    EXPECT_TRUE(capabilities.contains(features[i - 1].first)) << features[i - 1].first;
    EXPECT_FALSE(server_.Reply(i).contains("error")) << features[i - 1].second << server_.Reply(i).dump();
  }
  EXPECT_EQ(capabilities["renameProvider"]["prepareProvider"], true);
  // The order matters: the type numbers in the token data are indexes into this list, so 2 is a
  // comment and 3 a string.
  EXPECT_EQ(capabilities["semanticTokensProvider"]["legend"]["tokenTypes"],
            json::parse(R"(["keyword","function","comment","string","number","operator"])"));
  EXPECT_FALSE(capabilities.contains("implementationProvider"));
  EXPECT_EQ(server_.Reply(id)["error"]["code"], -32601);
}

}  // namespace
