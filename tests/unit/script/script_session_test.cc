#include "script/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/popup.h"
#include "script/prompt.h"

namespace script {
namespace {

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// The library folder matters only to scripts that load a library; one case passes a folder that
// does not exist to provoke the load error.
Outcome RunScriptText(const std::string &script, std::string libraryDirectory = VORK_BIN_DIR) {
  std::ostringstream out, err;
  ScriptOptions options;
  options.libraryDirectory = std::move(libraryDirectory);
  Outcome o;
  o.status = RunScript(script, out, err, options);
  o.out = out.str();
  o.err = err.str();
  return o;
}

// Each case runs in a scratch folder of its own.
class ScriptSessionTest : public ::testing::Test {
 protected:
  // The old folder is remembered before the change so that TearDown can return to it. The test
  // name is part of the scratch folder's name, which keeps the tests of this fixture apart.
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("vork_script_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Leave the scratch folder before deleting it, or the process would be left with a current
    // folder that no longer exists.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path old_, dir_;
};

TEST_F(ScriptSessionTest, ErrorsNameTheLineAndStopTheScript) {
  struct Case {
    const char *script;
    const char *out;
    const char *err;
  } cases[] = {
      {"? 'a'\nFROB\n? 'b'\n", "a\n", "vork: 2: unknown statement 'FROB'\n"},
      {"? VORKON()\n", "", "vork: 1: no library loaded\n"},
      {"RELEASE LIBRARY\n", "", "vork: 1: no library loaded\n"},
      {"SET LIBRARY TO OS2\n", "", "vork: 1: unknown library 'OS2' (DOS or WIN)\n"},
      {"ACTIVATE WINDOW X.PRG\n", "", "vork: 1: no window named 'X.PRG'\n"},
      {"CLOSE WINDOW X.PRG\n", "", "vork: 1: no window named 'X.PRG'\n"},
      {"CURSOR 0,0\n", "", "vork: 1: no window open\n"},
      {"* one\n\nFILE A.TXT\nabc\n", "", "vork: 3: FILE 'A.TXT' has no ENDFILE\n"},
      {"ENDFILE\n", "", "vork: 1: ENDFILE without FILE\n"},
      {"KEYBOARD '{CTRL+?}'\n", "", "vork: 1: unknown key label '{CTRL+?}'\n"},
      {"KEYBOARD 5\n", "", "vork: 1: KEYBOARD takes a character value, not 5\n"},
      {"ANSWER .T.\n", "", "vork: 1: ANSWER takes a character value, not .T.\n"},
      {"FILE A.TXT = 1\n", "", "vork: 1: FILE = takes a character value, not 1\n"},
      {"FILE no/such/dir/A.TXT\nx\nENDFILE\n", "", "vork: 3: cannot write 'no/such/dir/A.TXT': No such file or directory\n"},
      {"FILE . = 'x'\n", "", "vork: 1: cannot write '.': is a directory\n"},
      {"? 1\r\n? 'x\r\n", "1\n", "vork: 2: unterminated string 'x\n"},
      {"SET LIBRARY TO DOS\n? NOSUCH()\n", "", "vork: 2: no function 'NOSUCH' in the library\n"},
  };
  for (const Case &c : cases) {
    Outcome o = RunScriptText(c.script);
    EXPECT_EQ(o.status, 2) << c.script;
    EXPECT_EQ(o.out, c.out) << c.script;
    EXPECT_EQ(o.err, c.err) << c.script;
  }
  Outcome missing = RunScriptText("SET LIBRARY TO WIN\n", "/no/such/folder");
  EXPECT_EQ(missing.status, 2);
  // Finding the text at position 0 makes this a prefix test; what follows is the system loader's
  // own wording and may differ between machines.
  EXPECT_EQ(missing.err.rfind("vork: 1: cannot load '/no/such/folder/vorkdemo-win.so'", 0), 0u) << missing.err;
}

// CURSOR 1,99 is cut back to the end of the line: a tab counts as one column, so the second line
// has 13 and the cursor shows 1:13. The later "modify command k.prg" finds the open K.PRG despite
// its case and brings it forward with that cursor, instead of opening it anew. Closing it puts
// new.prg back in front.
TEST_F(ScriptSessionTest, FilesWindowsAndTheirTranscript) {
  Outcome o = RunScriptText(
      "FILE K.PRG\n"
      "* kept && as written\n"
      "\tx = 'a && b'\n"
      "ENDFILE\n"
      "TYPE K.PRG\n"
      "FILE RAW.TXT = 'a' + CHR(13) + 'b' + CHR(10) + CHR(0)\n"
      "TYPE RAW.TXT\n"
      "TYPE NONE.TXT\n"
      "TYPE .\n"
      "SHOW\n"
      "MODIFY COMMAND K.PRG\n"
      "SELECT 0,2 TO 1,3\n"
      "SHOW\n"
      "CURSOR 1,99\n"
      "SHOW\n"
      "MODIFY COMMAND new.prg\n"
      "SHOW\n"
      "modify command k.prg\n"
      "SHOW\n"
      "CLOSE WINDOW K.PRG\n"
      "SHOW\n"
      "? 'line' + CHR(13) + CHR(10) + 'two' + CHR(9)\n");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "* kept && as written\n"
            "\\tx = 'a && b'\n"
            "a\\rb\\n\\x00\n"
            "\\ no line end\n"
            "(no file)\n"
            "(cannot open '.': is a directory)\n"
            "(no window)\n"
            "--- K.PRG cursor 1:3 selection 0:2-1:3\n"
            "* kept && as written\n"
            "\\tx = 'a && b'\n"
            "---\n"
            "--- K.PRG cursor 1:13\n"
            "* kept && as written\n"
            "\\tx = 'a && b'\n"
            "---\n"
            "--- new.prg cursor 0:0\n"
            "---\n"
            "--- K.PRG cursor 1:13\n"
            "* kept && as written\n"
            "\\tx = 'a && b'\n"
            "---\n"
            "--- new.prg cursor 0:0\n"
            "---\n"
            "line\n"
            "two\\t\n");
}

TEST_F(ScriptSessionTest, PromptStatementsAnswerThroughTheLibrary) {
  sim::Host host;
  ASSERT_TRUE(host.LoadLibrary(std::string(VORK_BIN_DIR) + "/vorkdemo-dos.so"));
  std::ostringstream transcript;
  std::vector<PromptRequest> asked;
  std::optional<PromptAnswer> next = PromptAnswer{"abc", 13};
  sim::Host::StatementExecutor execute = MakeStatementExecutor(
      host,
      [&](const PromptRequest &request) {
        asked.push_back(request);
        return next;
      },
      &transcript);
  ASSERT_TRUE(host.Call("VORKCALL", {sim::FoxValue::Int(42), sim::FoxValue::Text("DO ASK WITH 0,")}).called);

  EXPECT_EQ(execute("DO ASK WITH 2,'Table name'"), kStatementRun);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].procedure, "ASK");
  EXPECT_EQ(asked[0].kind, 2);
  EXPECT_EQ(asked[0].prompt, "Table name");
  // The answer went to command 44, which appends it to the prompt statement.
  EXPECT_EQ(host.Call("VORKCALL", {sim::FoxValue::Int(42)}).value, sim::FoxValue::Text("DO ASK WITH 0,abc"));

  next.reset();
  EXPECT_EQ(execute("do Ask"), kStatementRun);
  EXPECT_EQ(asked.back().kind, 0);
  EXPECT_EQ(asked.back().prompt, "");
  EXPECT_EQ(execute("USE customers"), kStatementNotRun);
  EXPECT_EQ(execute("DO ASK WITH 2,'Don't'"), kStatementNotRun);
  EXPECT_EQ(execute(std::string("DO ASK WITH 1,'a\r\n'")), kStatementRun);
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(transcript.str(),
            "EXECUTE DO ASK WITH 2,'Table name'\n"
            "ANSWER \"abc\" KEY 13\n"
            "EXECUTE do Ask\n"
            "ANSWER \"\" KEY 27 (no answer queued)\n"
            "EXECUTE USE customers\n"
            "NOT RUN (not a DO statement)\n"
            "EXECUTE DO ASK WITH 2,'Don't'\n"
            "NOT RUN (unexpected 't'')\n"
            "EXECUTE DO ASK WITH 1,'a\\r\\n'\n"
            "ANSWER \"\" KEY 27 (no answer queued)\n");
}

TEST_F(ScriptSessionTest, PopupRunsTakeTheQueuedChoice) {
  sim::Host host;
  std::ostringstream transcript;
  host.SetPopupChooser(MakeScriptPopupChooser(host, &transcript));
  PopupId popup = host.popups().NewId(0, sim::kNewPopupId);
  host.popups().Create(popup);
  for (const char *prompt : {"ALPHA", "BETA\t"}) host.popups().AddItem(popup, host.popups().NewId(popup, sim::kNewItemId), 0, prompt);
  host.QueueChoice(1);
  host.QueueChoice(5);
  ItemId choice = 0;
  EXPECT_EQ(host.OpRunPopup(&popup, &choice), 1);
  EXPECT_EQ(choice, 1u);
  EXPECT_EQ(host.OpRunPopup(&popup, &choice), 0);
  EXPECT_EQ(host.OpRunPopup(&popup, &choice), 0);
  EXPECT_EQ(transcript.str(),
            "POPUP\n  0 ALPHA\n  1 BETA\\t\nCHOOSE 1\n"
            "POPUP\n  0 ALPHA\n  1 BETA\\t\nCHOOSE NONE (no item 5)\n"
            "POPUP\n  0 ALPHA\n  1 BETA\\t\nCHOOSE NONE\n");
}

}  // namespace
}  // namespace script
