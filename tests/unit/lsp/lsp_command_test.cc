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

  static std::string Framed(const json &message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  // The session: initialize with options, open the file as it is on disk, the
  // requests, shutdown and exit; gives the replies by id.
  std::map<int, json> Session(const json &options, const std::string &file, const std::vector<json> &requests,
                              vork_test::CommandOutcome *outcome = nullptr) {
    std::string input = Framed({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"},
                                {"params", {{"capabilities", json::object()},
                                            {"rootUri", "file://" + dir_.string()},
                                            {"initializationOptions", options}}}});
    input += Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                     {"params", {{"textDocument", {{"uri", Uri(file)}, {"languageId", "foxpro"}, {"version", 1},
                                                   {"text", Read(file)}}}}}});
    int id = 1;
    for (const json &request : requests) {
      json message = request;
      message["jsonrpc"] = "2.0";
      message["id"] = id++;
      input += Framed(message);
    }
    input += Framed({{"jsonrpc", "2.0"}, {"id", id}, {"method", "shutdown"}});
    input += Framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
    const vork_test::CommandOutcome ran = RunVork("lsp", "", input);
    if (outcome) *outcome = ran;
    EXPECT_EQ(ran.status, 0) << ran.err;
    std::map<int, json> replies;
    std::string out = ran.out;
    while (!out.empty()) {
      const size_t end = out.find("\r\n\r\n");
      if (end == std::string::npos) break;
      const size_t length = std::stoul(out.substr(out.find(':') + 1, end));
      const json message = json::parse(out.substr(end + 4, length));
      if (message.contains("id")) replies[message["id"].get<int>()] = message;
      out.erase(0, end + 4 + length);
    }
    return replies;
  }

  json Formatting(const std::string &file) const {
    return {{"method", "textDocument/formatting"}, {"params", {{"textDocument", {{"uri", Uri(file)}}}}}};
  }
};

TEST_F(LspCommandTest, TheEditorConfigAppliesWhereTheEditorSetsNothing) {
  Write(".editorconfig", "root = true\n[*.PRG]\nindent_style = space\nindent_size = 2\n");
  Write("MAIN.PRG", "IF a\r\nb\r\nENDIF\r\n");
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

// A client that watches no files: definitions follow a file changed on disk
// (lines added above the definition, the file replaced by another).
TEST_F(LspCommandTest, ADefinitionFollowsAChangeOnDisk) {
  Write("ONDISK.PRG", "PROCEDURE OnDisk\r\nRETURN\r\n");
  Write("MAIN.PRG", "DO OnDisk\r\n");
  const auto definition = [&](int id) {
    return Framed({{"jsonrpc", "2.0"}, {"id", id}, {"method", "textDocument/definition"},
                   {"params", {{"textDocument", {{"uri", Uri("MAIN.PRG")}}},
                               {"position", {{"line", 0}, {"character", 4}}}}}});
  };
  Write("first",
        Framed({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"},
                {"params", {{"capabilities", json::object()}, {"rootUri", "file://" + dir_.string()}}}}) +
            Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                    {"params", {{"textDocument", {{"uri", Uri("MAIN.PRG")}, {"languageId", "foxpro"}, {"version", 1},
                                                  {"text", Read("MAIN.PRG")}}}}}}) +
            definition(1));
  Write("then", definition(2) + Framed({{"jsonrpc", "2.0"}, {"id", 3}, {"method", "shutdown"}}) +
                    Framed({{"jsonrpc", "2.0"}, {"method", "exit"}}));
  const vork_test::CommandOutcome outcome = RunShell(
      "mkfifo in; \"$VORK\" lsp <in >out & pid=$!\n"
      "exec 3>in; cat first >&3\n"
      "for i in $(seq 200); do grep -q '\"id\":1' out && break; sleep 0.05; done\n"
      "{ for i in $(seq 25); do printf '* more\\r\\n'; done; cat ONDISK.PRG; } >new && mv new ONDISK.PRG\n"
      "cat then >&3; exec 3>&-; wait $pid; echo; echo status $?; cat out");
  EXPECT_NE(outcome.out.find("status 0"), std::string::npos) << outcome.out << outcome.err;
  std::map<int, int> lines;
  for (size_t at = outcome.out.find("{\"id\":"); at != std::string::npos; at = outcome.out.find("{\"id\":", at + 1)) {
    const json reply = json::parse(outcome.out.substr(at, outcome.out.find("Content-Length", at) - at), nullptr, false);
    if (reply.is_object() && reply["result"].is_array()) lines[reply["id"]] = reply["result"][0]["range"]["start"]["line"];
  }
  EXPECT_EQ(lines, (std::map<int, int>{{1, 0}, {2, 25}})) << outcome.out;
}

TEST_F(LspCommandTest, AWrongCommandLineIsRefused) {
  const vork_test::CommandOutcome outcome = RunVork("lsp", "--tcp");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("unknown option '--tcp'"), std::string::npos);
}

}  // namespace
