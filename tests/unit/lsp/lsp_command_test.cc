// vork lsp as the editor starts it: a process on standard input and output,
// with the .editorconfig files of the user's folders and nothing written in
// them.
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/vork_command.h"

namespace {

using nlohmann::json;

class LspCommandTest : public vork_test::VorkCommandTest {
 protected:
  std::string Uri(const std::string &name) const { return "file://" + (dir_ / name).string(); }

  // The header counts the bytes of the dumped body, not its characters, so the two are built from
  // the same string. dump throws on text that is not valid UTF-8, so a file sent through here must
  // hold valid UTF-8.
  static std::string Framed(const json &message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  // The session: initialize with options, open the file as it is on disk, the
  // requests, shutdown and exit; gives the replies by id.
  std::map<int, json> Session(const json &options, const std::string &file, const std::vector<json> &requests,
                              vork_test::CommandOutcome *outcome = nullptr) {
    // Initialize takes id 0, which leaves 1 and up for the caller's requests: the first one passed
    // in is answered in replies[1], the second in replies[2].
    std::string input = Framed({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"},
                                {"params", {{"capabilities", json::object()},
                                            {"rootUri", "file://" + dir_.string()},
                                            {"initializationOptions", options}}}});
    input += Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                     {"params", {{"textDocument", {{"uri", Uri(file)}, {"languageId", "foxpro"}, {"version", 1},
                                                   {"text", Read(file)}}}}}});
    int id = 1;
    for (const json &request : requests) {
      // The caller's request stays as it was; the copy gets the version and the next id, so
      // helpers such as Formatting need to give only a method and params.
      json message = request;
      message["jsonrpc"] = "2.0";
      message["id"] = id++;
      input += Framed(message);
    }
    // Shutdown takes the id after the last request, so the map also holds its reply: with two
    // requests that is replies[3]. Sending exit after it is what lets the server end with the
    // status 0 expected below.
    input += Framed({{"jsonrpc", "2.0"}, {"id", id}, {"method", "shutdown"}});
    input += Framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
    const vork_test::CommandOutcome ran = RunVork("lsp", "", input);
    if (outcome) *outcome = ran;
    EXPECT_EQ(ran.status, 0) << ran.err;
    std::map<int, json> replies;
    std::string out = ran.out;
    // Takes one frame at a time off the front. For a header "Content-Length: 52" the blank line is
    // found at 18, the body starts at 22, and 74 bytes are erased. A rest without a complete
    // header ends the loop.
    while (!out.empty()) {
      const size_t end = out.find("\r\n\r\n");
      if (end == std::string::npos) break;
      // The number is read from after the first colon, so Content-Length has to be the first
      // header. stoul skips the blank before the digits and stops at the CR after them.
      const size_t length = std::stoul(out.substr(out.find(':') + 1, end));
      const json message = json::parse(out.substr(end + 4, length));
      // Messages without an id, such as log notifications, are dropped here. The id must be a
      // number: get<int> throws on null, which would fail the test.
      if (message.contains("id")) replies[message["id"].get<int>()] = message;
      out.erase(0, end + 4 + length);
    }
    return replies;
  }

  // The server given first, then, once it answered request 1, the shell's
  // change and then (which ends with exit); gives the results by id.
  std::map<int, json> AcrossAChange(const std::string &first, const std::string &change, const std::string &then) {
    Write("first", first);
    Write("then", then);
    const vork_test::CommandOutcome outcome = RunShell(
        "rm -f in out; mkfifo in; \"$VORK\" lsp <in >out & pid=$!\n"
        "exec 3>in; cat first >&3\n"
        "for i in $(seq 400); do grep -q '\"id\":1' out && break; sleep 0.05; done\n"
        "grep -q '\"id\":1' out || { echo 'request 1 was never answered'; kill $pid; exit 3; }\n" +
        change + "\ncat then >&3; exec 3>&-; wait $pid; echo; echo status $?; cat out");
    EXPECT_NE(outcome.out.find("status 0"), std::string::npos) << outcome.out << outcome.err;
    std::map<int, json> results;
    for (size_t at = outcome.out.find("{\"id\":"); at != std::string::npos; at = outcome.out.find("{\"id\":", at + 1)) {
      const json reply = json::parse(outcome.out.substr(at, outcome.out.find("Content-Length", at) - at), nullptr, false);
      if (reply.is_object() && reply.contains("result")) results[reply["id"]] = reply["result"];
    }
    return results;
  }

  std::string Initialize(const json &capabilities = json::object()) const {
    return Framed({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"},
                   {"params", {{"capabilities", capabilities}, {"rootUri", "file://" + dir_.string()}}}});
  }
  static std::string Exit(int shutdownId) {
    return Framed({{"jsonrpc", "2.0"}, {"id", shutdownId}, {"method", "shutdown"}}) +
           Framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
  }

  json Formatting(const std::string &file) const {
    return {{"method", "textDocument/formatting"}, {"params", {{"textDocument", {{"uri", Uri(file)}}}}}};
  }
};

TEST_F(LspCommandTest, TheEditorConfigAppliesWhereTheEditorSetsNothing) {
  Write(".editorconfig", "root = true\n[*.PRG]\nindent_style = space\nindent_size = 2\n");
  Write("MAIN.PRG", "IF a\r\nb\r\nENDIF\r\n");
  // Only the line b between IF and ENDIF needs an edit, and its new text is just the indent: two
  // blanks, from indent_size = 2. The second session sends its own settings over the same folder,
  // and the tab shows that they win over the file.
  EXPECT_EQ(Session(json::object(), "MAIN.PRG", {Formatting("MAIN.PRG")})[1]["result"][0]["newText"], "  ");
  EXPECT_EQ(Session({{"vork", {{"indentChar", "tab"}, {"indentStep", 1}}}}, "MAIN.PRG",
                    {Formatting("MAIN.PRG")})[1]["result"][0]["newText"],
            "\t");
}

TEST_F(LspCommandTest, NothingIsWrittenInTheUsersFolders) {
  Write("MAIN.PRG", "DO Calc\r\nPROCEDURE Calc\r\nRETURN\r\n");
  const auto before = std::filesystem::last_write_time(dir_ / "MAIN.PRG");
  const json definition = {{"method", "textDocument/definition"},
                           {"params", {{"textDocument", {{"uri", Uri("MAIN.PRG")}}},
                                       {"position", {{"line", 0}, {"character", 4}}}}}};
  const std::map<int, json> replies = Session(json::object(), "MAIN.PRG", {definition, Formatting("MAIN.PRG")});
  EXPECT_EQ(replies.at(1)["result"][0]["range"]["start"]["line"], 1);
  for (const auto &entry : std::filesystem::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "MAIN.PRG" || name.starts_with(".")) << name;
  }
  EXPECT_EQ(std::filesystem::last_write_time(dir_ / "MAIN.PRG"), before);
}

// The server started on a FIFO with TMPDIR=$PWD/tmp, given the file
// "requests", and killed with signal once the answer with id 1 is out; prints
// "held: " and what its scratch folder holds then, "status N" and "left: "
// with what the temporary folder still holds.
std::string KilledWhileServing(const std::string &signal) {
  // Job control, so the server is not started with SIGINT ignored.
  return "set -m; rm -rf tmp in out; mkdir tmp; mkfifo in\n"
         "TMPDIR=$PWD/tmp \"$VORK\" lsp <in >out & pid=$!\n"
         "exec 3>in; cat requests >&3\n"
         "for i in $(seq 200); do grep -q '\"id\":1' out && break; sleep 0.05; done\n"
         "echo held: $(cd tmp && ls -d vork-lsp-*/*)\n"
         "kill -" +
         signal + " $pid; wait $pid; echo status $?; echo left: $(ls -A tmp)";
}

// An editor may stop its server with a signal rather than exit, and the
// library may crash it: either way the scratch folder goes too, with what
// the server put there (the abbreviation file's link), and a crash is told.
TEST_F(LspCommandTest, ACrashIsToldNotSilent) {
  Write("VORKDEMO.EXP", "~IFE IF \xFB\r\nENDIF~");
  Write("MAIN.PRG", "ife");
  const json completion = {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "textDocument/completion"},
                           {"params", {{"textDocument", {{"uri", Uri("MAIN.PRG")}}},
                                       {"position", {{"line", 0}, {"character", 3}}}}}};
  Write("requests",
        Framed({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"},
                {"params", {{"capabilities", json::object()}, {"rootUri", "file://" + dir_.string()}}}}) +
            Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                    {"params", {{"textDocument", {{"uri", Uri("MAIN.PRG")}, {"languageId", "foxpro"}, {"version", 1},
                                                  {"text", Read("MAIN.PRG")}}}}}}) +
            Framed(completion));
  const struct {
    const char *name;
    int status;
    const char *told;  // on standard error
  } signals[] = {{"TERM", 128 + SIGTERM, ""},
                 {"INT", 128 + SIGINT, ""},
                 {"HUP", 128 + SIGHUP, ""},
                 {"SEGV", 3, "vork lsp: fault (signal 11)\n"},
                 {"ABRT", 3, "vork lsp: fault (signal 6)\n"}};
  for (const auto &sig : signals) {
    const vork_test::CommandOutcome outcome = RunShell(KilledWhileServing(sig.name));
    const std::string held = outcome.out.substr(0, outcome.out.find('\n') + 1);
    EXPECT_TRUE(held.starts_with("held: vork-lsp-") && held.ends_with("/VORKLSP.EXP\n")) << sig.name << ": " << held;
    EXPECT_EQ(outcome.out.substr(held.size()), "status " + std::to_string(sig.status) + "\nleft:\n")
        << sig.name << ": " << outcome.err;
    EXPECT_NE(outcome.err.find(sig.told), std::string::npos) << sig.name << ": " << outcome.err;
  }
}

// No usable TMPDIR: the server works from /tmp and leaves nothing in the
// user's folder.
TEST_F(LspCommandTest, AnUnusableTemporaryFolderFallsBackToTmp) {
  Write("MAIN.PRG", "IF a\r\nb\r\nENDIF\r\n");
  const struct {
    const char *tmpdir;
    bool told;
  } cases[] = {{"", false}, {"relative", true}, {"$PWD/missing", true}, {"$PWD/MAIN.PRG", true}};
  for (const auto &c : cases) {
    const std::string input =
        Framed({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}}) +
        Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "shutdown"}}) + Framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
    Write("input", input);
    const vork_test::CommandOutcome outcome =
        RunShell(std::string("TMPDIR=\"") + c.tmpdir + "\" \"$VORK\" lsp <input; echo status $?; ls");
    EXPECT_NE(outcome.out.find("\"capabilities\""), std::string::npos) << c.tmpdir << ": " << outcome.err;
    EXPECT_TRUE(outcome.out.ends_with("status 0\nMAIN.PRG\ninput\n")) << c.tmpdir << ": " << outcome.out;
    EXPECT_EQ(outcome.err.find(": /tmp is used") != std::string::npos, c.told)
        << c.tmpdir << ": " << outcome.err;
  }
}

// A client that watches no files: definitions follow what happens on disk
// after the workspace was scanned: lines added above a definition, the file
// replaced by another, and files created where no file defined the name, in
// a folder changed moments ago, in one untouched for years, in a new one.
TEST_F(LspCommandTest, ADefinitionFollowsAChangeOnDisk) {
  Write("ONDISK.PRG", "PROCEDURE OnDisk\r\nRETURN\r\n");
  std::filesystem::create_directory(dir_ / "old");
  Write("old/KEEP.PRG", "PROCEDURE Keep\r\nRETURN\r\n");
  Write("MAIN.PRG", "DO OnDisk\r\nDO Fresh\r\nDO Nested\r\nDO Aged\r\n");
  const struct {
    const char *what;
    int line;  // of MAIN.PRG, the call
    const char *change;
    const char *file;  // where the definition is then
    int definitionLine;
  } cases[] = {
      {"lines added above", 0,
       "{ for i in $(seq 25); do printf '* more\\r\\n'; done; cat ONDISK.PRG; } >replaced && mv replaced ONDISK.PRG", "ONDISK.PRG",
       25},
      {"a file created beside", 1, "printf 'PROCEDURE Fresh\\r\\nRETURN\\r\\n' >FRESH.prg", "FRESH.prg", 0},
      {"a file in a new folder", 2, "mkdir -p new/deeper && printf '*\\r\\nPROCEDURE Nested\\r\\n' >new/deeper/N.PRG",
       "new/deeper/N.PRG", 1},
      {"a file in an old folder", 3, "printf '*\\r\\n*\\r\\nPROCEDURE Aged\\r\\n' >old/AGED.PRG", "old/AGED.PRG", 2},
  };
  // The old folder's stamp is years old when the workspace is scanned.
  RunShell("touch -d 2001-01-01 old");
  for (const auto &c : cases) {
    const auto definition = [&](int id) {
      return Framed({{"jsonrpc", "2.0"}, {"id", id}, {"method", "textDocument/definition"},
                     {"params", {{"textDocument", {{"uri", Uri("MAIN.PRG")}}},
                                 {"position", {{"line", c.line}, {"character", 4}}}}}});
    };
    std::map<int, json> found = AcrossAChange(
        Initialize() +
            Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                    {"params", {{"textDocument", {{"uri", Uri("MAIN.PRG")}, {"languageId", "foxpro"}, {"version", 1},
                                                  {"text", Read("MAIN.PRG")}}}}}}) +
            definition(1),
        c.change, definition(2) + Exit(3));
    const json expected = {{{"uri", Uri(c.file)}, {"range", {{"start", {{"line", c.definitionLine}, {"character", 0}}},
                                                             {"end", {{"line", c.definitionLine}, {"character", 0}}}}}}};
    EXPECT_EQ(found[2], expected) << c.what;
    // Before the change: the definition as it was, or none.
    EXPECT_EQ(found[1].is_null(), c.line != 0) << c.what << ": " << found[1].dump();
  }
}

// A client with file watchers: what it tells is indexed, a file created as
// a file deleted, without a lookup having to miss first.
TEST_F(LspCommandTest, TheWatchersCreatedFilesAreIndexed) {
  const json watching = {{"workspace", {{"didChangeWatchedFiles", {{"dynamicRegistration", true}}}}}};
  const auto symbols = [](int id) {
    return Framed({{"jsonrpc", "2.0"}, {"id", id}, {"method", "workspace/symbol"}, {"params", {{"query", "fresh"}}}});
  };
  const json created = {{"jsonrpc", "2.0"}, {"method", "workspace/didChangeWatchedFiles"},
                        {"params", {{"changes", json::array({{{"uri", Uri("FRESH.PRG")}, {"type", 1}}})}}}};
  std::map<int, json> found = AcrossAChange(Initialize(watching) + symbols(1),
                                            "printf 'PROCEDURE Fresh\\r\\nRETURN\\r\\n' >FRESH.PRG", Framed(created) + symbols(2) + Exit(3));
  EXPECT_TRUE(found[1].empty()) << found[1].dump();
  ASSERT_EQ(found[2].size(), 1u) << found[2].dump();
  EXPECT_EQ(found[2][0]["location"]["uri"], Uri("FRESH.PRG"));
}

TEST_F(LspCommandTest, AWrongCommandLineIsRefused) {
  const vork_test::CommandOutcome outcome = RunVork("lsp", "--tcp");
  // Status 2 keeps a refused command line apart from the 3 of a crash and from the 0 of an orderly
  // exit.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("unknown option '--tcp'"), std::string::npos);
}

}  // namespace
