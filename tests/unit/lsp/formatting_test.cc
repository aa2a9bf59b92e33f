// Formatting through the library's Ctrl+I: the edits the editor gets.
#include <gtest/gtest.h>

#include "server_harness.h"

namespace {

using lsp_test::json;

constexpr const char *kUri = "file:///work/MAIN.PRG";
const json kDocument = {{"uri", kUri}};

using lsp_test::Applied;

json Format(const std::string &text, json options = json::object()) {
  lsp_test::ServerHarness server;
  server.Initialize(std::move(options));
  server.Open(kUri, text);
  server.Request(1, "textDocument/formatting", {{"textDocument", kDocument}});
  server.Run();
  return server.Reply(1)["result"];
}

// Neighbouring changed lines come as one edit (a client applies a few large
// edits far faster than many small ones); the new text differs from the old
// only in leading blanks.
TEST(Formatting, OnlyTheLinesWhoseIndentationChangesAreEdited) {
  struct Case {
    const char *what;
    std::string text, formatted;
    json options;
    size_t edits;
  } cases[] = {
      {"CR LF", "IF a\r\n\tb\r\nc\r\nENDIF\r\n", "IF a\r\n\tb\r\n\tc\r\nENDIF\r\n", {}, 1},
      {"LF only", "IF a\n  b\nENDIF\n", "IF a\n\tb\nENDIF\n", {}, 1},
      {"no line end at the end", "IF a\r\nb\r\nENDIF", "IF a\r\n\tb\r\nENDIF", {}, 1},
      {"already formatted", "IF a\r\n\tb\r\nENDIF\r\n", "IF a\r\n\tb\r\nENDIF\r\n", {}, 0},
      {"spaces by the settings", "IF a\r\nb\r\nENDIF\r\n", "IF a\r\n   b\r\nENDIF\r\n",
       {{"vork", {{"indentChar", "space"}, {"indentStep", 3}}}}, 1},
      {"blank lines dropped", "IF a\r\n\r\nb\r\n  \r\nENDIF\r\n", "IF a\r\n\tb\r\nENDIF\r\n",
       {{"vork", {{"dropBlank", true}}}}, 1},
      {"TEXT bodies kept", "IF a\r\nTEXT\r\n  body\r\nENDTEXT\r\nENDIF\r\n",
       "IF a\r\n\tTEXT\r\n  body\r\n\tENDTEXT\r\nENDIF\r\n", {}, 1},
      {"TEXT bodies as Ctrl+I does", "IF a\r\nTEXT\r\n  body\r\nENDTEXT\r\nENDIF\r\n",
       "IF a\r\n\tTEXT\r\n\tbody\r\n\tENDTEXT\r\nENDIF\r\n", {{"vork", {{"keepText", false}}}}, 1},
      // An unchanged line longer than an edit's range is not sent; a short one is.
      {"runs apart by a long unchanged line", "IF a\r\nb\r\n\t" + std::string(100, 'x') + "\r\nc\r\nENDIF\r\n",
       "IF a\r\n\tb\r\n\t" + std::string(100, 'x') + "\r\n\tc\r\nENDIF\r\n", {}, 2},
      {"runs apart by a short unchanged line", "IF a\r\nb\r\n\tx\r\nc\r\nENDIF\r\n",
       "IF a\r\n\tb\r\n\tx\r\n\tc\r\nENDIF\r\n", {}, 1},
      {"a '?' is a character like any other", "IF a\r\n? b\r\nc\r\nENDIF\r\n", "IF a\r\n\t? b\r\n\tc\r\nENDIF\r\n",
       {}, 1},
      // The box drawing character is held as '?': that line is not sent back.
      {"a line holding a character the code page lacks", "IF a\r\n? \"\u2500\"\r\nc\r\nENDIF\r\n",
       "IF a\r\n\t? \"\u2500\"\r\n\tc\r\nENDIF\r\n", {{"vork", {{"codePage", 1252}}}}, 2},
      {"letters of the code page", "IF \u00E9\r\n\u00E9\r\nENDIF\r\n", "IF \u00E9\r\n\t\u00E9\r\nENDIF\r\n", {}, 1},
  };
  for (const Case &c : cases) {
    const json edits = Format(c.text, c.options);
    EXPECT_EQ(edits.size(), c.edits) << c.what << ": " << edits.dump();
    EXPECT_EQ(Applied(c.text, edits), c.formatted) << c.what;
  }
}

// Changes scattered over a long document: the shortest stretches between them
// are sent along, so a client that pays for every edit gets a few hundred.
TEST(Formatting, ScatteredChangesComeAsAFewHundredEdits) {
  std::string text, formatted;
  for (int i = 0; i < 5000; ++i) {
    const std::string filler(i % 7 * 10, 'y');
    text += "IF a\r\n" + std::string(i % 2 ? "\t" : "") + "b" + filler + "\r\n\tc\r\n\td\r\nENDIF\r\n";
    formatted += "IF a\r\n\tb" + filler + "\r\n\tc\r\n\td\r\nENDIF\r\n";
  }
  const json edits = Format(text);
  // 25,000 lines: at most 10,000,000 / 25,000 edits.
  EXPECT_LE(edits.size(), 400u);
  EXPECT_GT(edits.size(), 100u);
  EXPECT_EQ(Applied(text, edits), formatted);
}

TEST(Formatting, ARangeGetsTheIndentationOfTheWholeDocument) {
  const std::string text = "IF a\r\nDO WHILE b\r\nc\r\nd\r\nENDDO\r\ne\r\nENDIF\r\n";
  lsp_test::ServerHarness server;
  server.Initialize();
  server.Open(kUri, text);
  const auto range = [](int first, int last, int lastCharacter) {
    return json{{"start", {{"line", first}, {"character", 0}}}, {"end", {{"line", last}, {"character", lastCharacter}}}};
  };
  // Lines 2 and 3 (a range ending at the start of line 4 leaves it out).
  server.Request(1, "textDocument/rangeFormatting", {{"textDocument", kDocument}, {"range", range(2, 4, 0)}});
  // Only line 4, its range ending inside it.
  server.Request(2, "textDocument/rangeFormatting", {{"textDocument", kDocument}, {"range", range(4, 4, 2)}});
  server.Request(3, "textDocument/rangeFormatting", {{"textDocument", kDocument}, {"range", range(9, 9, 0)}});
  // The empty line after the last line end, alone and at the end of a range.
  server.Request(4, "textDocument/rangeFormatting", {{"textDocument", kDocument}, {"range", range(7, 7, 0)}});
  server.Request(5, "textDocument/rangeFormatting", {{"textDocument", kDocument}, {"range", range(5, 7, 0)}});
  server.Request(6, "textDocument/rangeFormatting", {{"textDocument", kDocument}, {"range", range(2, 7, 1)}});
  server.Run();
  EXPECT_EQ(Applied(text, server.Reply(1)["result"]), "IF a\r\nDO WHILE b\r\n\t\tc\r\n\t\td\r\nENDDO\r\ne\r\nENDIF\r\n");
  EXPECT_EQ(Applied(text, server.Reply(2)["result"]), "IF a\r\nDO WHILE b\r\nc\r\nd\r\n\tENDDO\r\ne\r\nENDIF\r\n");
  EXPECT_EQ(server.Reply(3)["error"]["code"], -32602);
  EXPECT_TRUE(server.Reply(4)["result"].empty());
  EXPECT_EQ(Applied(text, server.Reply(5)["result"]), "IF a\r\nDO WHILE b\r\nc\r\nd\r\nENDDO\r\n\te\r\nENDIF\r\n");
  EXPECT_EQ(Applied(text, server.Reply(6)["result"]),
            "IF a\r\nDO WHILE b\r\n\t\tc\r\n\t\td\r\n\tENDDO\r\n\te\r\nENDIF\r\n");
}

TEST(Formatting, EnterIndentsTheNewLineAndTheFinishedOneWhenItClosesOrContinues) {
  struct Case {
    const char *what;
    std::string text;  // the cursor at the start of line `line`, after Enter
    // The line the cursor is on after Enter, counted from 0; the line just finished is the one
    // before it.
    int line;
    std::string formatted;
  } cases[] = {
      {"after an opening line the new line goes in", "IF a\r\n\r\n", 1, "IF a\r\n\t\r\n"},
      {"a closing line moves out", "IF a\r\n\tb\r\n\tENDIF\r\n\t\r\n", 3, "IF a\r\n\tb\r\nENDIF\r\n\r\n"},
      {"ELSE moves out, the line after it in", "IF a\r\n\tb\r\n\tELSE\r\n\t\r\n", 3, "IF a\r\n\tb\r\nELSE\r\n\t\r\n"},
      {"a plain statement stays where the user put it", "IF a\r\n    b\r\n    \r\n", 2, "IF a\r\n    b\r\n\t\r\n"},
      {"the new line keeps its text", "IF a\r\nb\r\n", 1, "IF a\r\n\tb\r\n"},
  };
  for (const Case &c : cases) {
    lsp_test::ServerHarness server;
    server.Initialize();
    server.Open(kUri, c.text);
    server.Request(1, "textDocument/onTypeFormatting", {{"textDocument", kDocument},
                                                        {"position", {{"line", c.line}, {"character", 0}}},
                                                        {"ch", "\n"},
                                                        {"options", {{"tabSize", 4}, {"insertSpaces", false}}}});
    server.Run();
    EXPECT_EQ(Applied(c.text, server.Reply(1)["result"]), c.formatted) << c.what;
  }
}

// Enter, and a range, are answered from the last procedure before the line
// once an outline has found the procedures (here a folding request makes it):
// the answer must be the one the whole text gives, which a document never
// outlined gets.
TEST(Formatting, EnterAndRangesAreAnsweredFromTheLastProcedureAsFromTheTextStart) {
  const std::vector<std::string> lines = {
      "* MAIN", "DO CASE", "CASE a", "IF b", "x = 1", "ENDIF", "ENDCASE",
      "PROCEDURE One",  // 7
      "PARAMETERS p", "DO WHILE .T.", "IF p > 1", "FOR i = 1 TO 3", "SCAN", "x = x + ;", "1", "ENDSCAN", "ENDFOR",
      "ELSE", "TEXT",
      "PROCEDURE NotOne",  // a TEXT body's line
      "IF this is text", "ENDTEXT", "ENDIF", "ENDDO",
      "DO CASE", "ENDCASE",  // its first CASE still to come past the next definition
      "RETURN",
      "FUNCTION Two",  // 27
      "lcText = \"a\" + ;",
      "PROCEDURE Three",  // continues the statement
      "IF c", "CASE stray", "DO CASE", "CASE d", "y = 2", "OTHERWISE", "z = 3", "ENDCASE", "ENDIF",
      "w = 1 + ;", "",  // the blank line ends the statement, unless blank lines are dropped
      "PROCEDURE Four",  // 41
      "IF e", "TEXT", "  body", "ENDTEXT", "DO WHILE f", "g", "ENDDO", "ENDIF"};
  std::string text;
  for (const std::string &line : lines) text += line + "\r\n";
  const auto at = [](size_t line, size_t character) { return json{{"line", line}, {"character", character}}; };
  struct Place {
    size_t line, character;  // where Enter splits the line
  };
  std::vector<Place> places;
  for (size_t line = 0; line < lines.size(); ++line) places.push_back({line, lines[line].size()});
  // Enter inside a line: the new line holds the rest.
  for (const size_t line : {8u, 13u, 30u, 42u, 49u}) places.push_back({line, 2});
  const json optionSets[] = {json::object(),
                             {{"vork", {{"procBodies", true}, {"funcBodies", true}}}},
                             {{"vork", {{"keepText", false}, {"indentChar", "space"}, {"indentStep", 3}}}},
                             {{"vork", {{"caseLines", true}}}},
                             {{"vork", {{"dropBlank", true}}}}};
  for (const json &options : optionSets) {
    for (const Place &place : places) {
      lsp_test::ServerHarness server;
      server.Initialize(options);
      const json enter = {{"range", {{"start", at(place.line, place.character)}, {"end", at(place.line, place.character)}}},
                          {"text", "\r\n"}};
      const json onType = {{"position", at(place.line + 1, 0)}, {"ch", "\n"},
                           {"options", {{"tabSize", 4}, {"insertSpaces", false}}}};
      // The same Enter in a document outlined first and in one that is not.
      const std::pair<const char *, int> documents[] = {{"file:///work/OUTLINED.PRG", 10}, {"file:///work/WHOLE.PRG", 20}};
      for (const auto &[uri, id] : documents) {
        server.Open(uri, text);
        if (id == 10) server.Request(1, "textDocument/foldingRange", {{"textDocument", {{"uri", uri}}}});
        server.Notify("textDocument/didChange",
                      {{"textDocument", {{"uri", uri}, {"version", 2}}}, {"contentChanges", json::array({enter})}});
        json request = onType;
        request["textDocument"] = {{"uri", uri}};
        server.Request(id, "textDocument/onTypeFormatting", request);
        // The finished line and the new one formatted as a range, as the snippets' mapping asks.
        server.Request(id + 1, "textDocument/rangeFormatting",
                       {{"textDocument", {{"uri", uri}}}, {"range", {{"start", at(place.line, 0)}, {"end", at(place.line + 2, 0)}}}});
      }
      server.Run();
      const std::string where = options.dump() + " Enter at " + std::to_string(place.line) + ":" +
                                std::to_string(place.character);
      const json &whole = server.Reply(20);
      ASSERT_TRUE(whole.contains("result")) << where << ": " << whole.dump();
      EXPECT_EQ(server.Reply(10)["result"], whole["result"]) << where;
      EXPECT_EQ(server.Reply(11)["result"], server.Reply(21)["result"]) << where << " (range)";
    }
  }
  // The procedures the outline found: not the TEXT body's line, not the continued one.
  lsp_test::ServerHarness server;
  server.Initialize();
  server.Open(kUri, text);
  server.Request(1, "textDocument/foldingRange", {{"textDocument", kDocument}});
  server.Run();
  EXPECT_EQ(server.session().documents.at(kUri)->definitionLines(), (std::vector<uint32_t>{7, 27, 41}));
}

}  // namespace
