// Formatting through the library's Ctrl+I: the edits the editor gets.
#include <gtest/gtest.h>

#include "server_harness.h"

namespace {

using lsp_test::json;

constexpr const char *kUri = "file:///work/MAIN.PRG";
const json kDocument = {{"uri", kUri}};

// The document's lines with the edits applied as an editor applies them.
std::string Applied(std::string text, const json &edits) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  const auto offset = [&](const json &p) {
    const size_t line = p["line"];
    return line < starts.size() ? starts[line] + p["character"].get<size_t>() : text.size();
  };
  // From the last, so earlier offsets stay good.
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    const size_t from = offset((*edit)["range"]["start"]);
    text.replace(from, offset((*edit)["range"]["end"]) - from, (*edit)["newText"].get<std::string>());
  }
  return text;
}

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
      {"runs apart by a long unchanged line", "IF a\r\nb\r\n\t" + std::string(5000, 'x') + "\r\nc\r\nENDIF\r\n",
       "IF a\r\n\tb\r\n\t" + std::string(5000, 'x') + "\r\n\tc\r\nENDIF\r\n", {}, 2},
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

}  // namespace
