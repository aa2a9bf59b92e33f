// The server as a client meets it: the lifecycle, the JSON-RPC errors for bad
// input (after each of which it keeps serving), and cancellation.
#include <gtest/gtest.h>

#include "server_harness.h"

namespace {

using namespace std::string_literals;
using lsp_test::json;
using lsp_test::ServerHarness;

// The raw bodies in the BadInput table spell this address out again by hand, so a change here has
// to be made there too. Its last part, MAIN.PRG, is also the name the size limit test expects in
// the message.
constexpr const char *kUri = "file:///work/MAIN.PRG";
const json kDocument = {{"uri", kUri}};

// Gives 0 for a reply without an error and for the null that Reply returns when it finds none. The
// contains test has to come first: reading a missing key through a const json is not allowed.
int ErrorCode(const json &reply) { return reply.is_object() && reply.contains("error") ? reply["error"].value("code", 0) : 0; }

// Unlike ServerHarness::Send this takes text, so the body may be broken JSON while its length is
// still right. The length counts bytes: "{}" becomes "Content-Length: 2", a blank line and the two
// characters.
std::string Framed(const std::string &body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; }

TEST(Lifecycle, ExitIsZeroOnlyAfterShutdown) {
  // All four ways a session can end. Without an exit the server stops at the end of its input, and
  // then even an earlier shutdown gives status 1.
  struct Case {
    bool shutdown, exit;
    int status;
  } cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 1}, {false, false, 1}};
  for (const Case &c : cases) {
    ServerHarness server;
    server.Initialize();
    if (c.shutdown) server.Request(1, "shutdown");
    if (c.exit) server.Notify("exit");
    // A probe: if the server read on after exit, this request would add a message to the output
    // and the count below would be off by one.
    server.Request(2, "textDocument/formatting", {{"textDocument", kDocument}});
    EXPECT_EQ(server.Run(), c.status) << c.shutdown << c.exit;
    // Nothing after exit is read.
    if (c.exit) {
      // One reply is for initialize, which is sent in each case, and the second is for shutdown.
      // The formatting request must add none.
      EXPECT_EQ(server.output().size(), c.shutdown ? 2u : 1u);
    }
  }
}

TEST(Lifecycle, InitializeAnnouncesWhatIsServed) {
  ServerHarness server;
  server.Initialize();
  server.Run();
  // Initialize sends its request with id 0, so the announced capabilities are in the reply to 0.
  const json capabilities = server.Reply(0)["result"]["capabilities"];
  EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);  // incremental
  for (const char *provider : {"documentFormattingProvider", "documentRangeFormattingProvider", "documentSymbolProvider",
                               "workspaceSymbolProvider", "definitionProvider", "hoverProvider"}) {
    EXPECT_EQ(capabilities[provider], true) << provider;
  }
}

// Emacs's JSON-RPC writes "params": null on shutdown and exit.
TEST(Lifecycle, NullParamsAreNoParams) {
  ServerHarness server;
  server.Initialize();
  // Request and Notify fill in an empty object when no params are given, so the null is written
  // out through Send.
  server.Send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "shutdown"}, {"params", nullptr}});
  server.Send({{"jsonrpc", "2.0"}, {"method", "exit"}, {"params", nullptr}});
  EXPECT_EQ(server.Run(), 0);
  // The result must be present and null. A missing result would be a malformed reply, and the next
  // line may read the key only if it exists.
  EXPECT_TRUE(server.Reply(1).contains("result"));
  EXPECT_TRUE(server.Reply(1)["result"].is_null());
}

TEST(Lifecycle, TheBuildChangesWhileRunningAndTheDocumentsStay) {
  ServerHarness server;
  server.Initialize();
  // The character travels as UTF-8 inside the JSON, but the document keeps it as one byte of the
  // code page, 0x84 at the end of this test.
  server.Open(kUri, "IF a\r\nb \u00E4\r\nENDIF\r\n");
  server.Notify("workspace/didChangeConfiguration", {{"settings", {{"vork", {{"build", "win"}}}}}});
  server.Request(1, "textDocument/formatting", {{"textDocument", kDocument}});
  // Back to the first kind of text before the last check: the document has then been through two
  // switches without being opened again, and must have lost nothing.
  server.Notify("workspace/didChangeConfiguration", {{"settings", {{"vork", {{"build", "dos"}}}}}});
  server.Request(2, "textDocument/documentSymbol", {{"textDocument", kDocument}});
  server.Run();
  // Only the line between IF and ENDIF has to move, so there is one edit.
  EXPECT_EQ(server.Reply(1)["result"].size(), 1u);
  EXPECT_TRUE(server.Reply(2)["result"].is_array());
  // The editor's text, in the code page of the build in use.
  EXPECT_EQ(server.session().documents.at(kUri)->text().Text(), "IF a\r\nb \x84\r\nENDIF\r\n");
}

// File watchers are asked for where the client can register them at run time.
TEST(Lifecycle, FileWatchersAreRegisteredWhereTheClientOffersIt) {
  for (const bool offered : {true, false}) {
    ServerHarness server;
    // The second argument replaces the empty capabilities that Initialize would send otherwise.
    // Both rounds send the same message but for the flag, so only the flag can make the
    // difference.
    server.Initialize({}, {{"capabilities", {{"workspace", {{"didChangeWatchedFiles", {{"dynamicRegistration", offered}}}}}}}});
    server.Run();
    // The registration is a request from the server to the client, so it is looked up by its
    // method; Reply passes over messages that have one.
    const auto registration = std::find_if(server.output().begin(), server.output().end(), [](const json &m) {
      return m.value("method", "") == "client/registerCapability";
    });
    // This must be an ASSERT: the block below dereferences the iterator, which is the end when
    // nothing was registered.
    ASSERT_EQ(registration != server.output().end(), offered);
    if (offered) {
      EXPECT_EQ((*registration)["params"]["registrations"][0]["method"], "workspace/didChangeWatchedFiles");
    }
  }
}

TEST(Lifecycle, OnlyInitializeBeforeInitializeAndOnlyExitAfterShutdown) {
  ServerHarness server;
  // Sent ahead of initialize on purpose. It gets an error reply (-32002, server not initialized),
  // while the didOpen after it is a notification and so can get no reply at all.
  server.Request(1, "textDocument/formatting", {{"textDocument", kDocument}});
  server.Open(kUri, "x\r\n");  // dropped: not initialized yet
  server.Initialize();
  // A second initialize is refused as an invalid request, and the session goes on: request 3 still
  // gets as far as looking for its document.
  server.Request(2, "initialize", {{"capabilities", json::object()}});
  server.Request(3, "textDocument/documentSymbol", {{"textDocument", kDocument}});
  server.Request(4, "shutdown");
  // After shutdown the same request fails with -32600 instead of -32602, which shows that the
  // state of the session is checked before the document is.
  server.Request(5, "textDocument/documentSymbol", {{"textDocument", kDocument}});
  server.Run();
  EXPECT_EQ(ErrorCode(server.Reply(1)), -32002);
  EXPECT_EQ(ErrorCode(server.Reply(2)), -32600);
  EXPECT_EQ(ErrorCode(server.Reply(3)), -32602);  // the early didOpen was not taken
  EXPECT_EQ(ErrorCode(server.Reply(5)), -32600);
}

// Each row runs on a new server: open a document, send the bad bytes, then send a good request.
// The row passes if the bad bytes get their error and the good request still gets its edits.
TEST(BadInput, EachGetsItsErrorAndTheServerKeepsServing) {
  struct Case {
    const char *what;
    // A row that announces a length also sends that many bytes: 104857600 is 100 << 20, the number
    // of spaces that follow. With fewer, the good request after it would be swallowed as part of
    // the body.
    std::string bytes;
    // Null where no usable id could be read from the message, as JSON-RPC demands. Reply then
    // looks for a message whose id is present and null.
    json id;  // of the error reply
    int code;
  } cases[] = {
      {"malformed JSON", Framed("{\"jsonrpc\":\"2.0\",\"id\":1,"), nullptr, -32700},
      {"no Content-Length", "Content-Type: x\r\n\r\n", nullptr, -32600},
      {"a Content-Length that is no number", "Content-Length: ten\r\n\r\n", nullptr, -32600},
      {"a body of 100 MB", "Content-Length: 104857600\r\n\r\n" + std::string(size_t{100} << 20, ' '), nullptr, -32600},
      {"not JSON-RPC 2.0", Framed(R"({"id":7,"method":"shutdown"})"), 7, -32600},
      {"an id that is an object", Framed(R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})"), nullptr, -32600},
      {"an id that is an object, and no method", Framed(R"({"jsonrpc":"2.0","id":[1],"method":7})"), nullptr, -32600},
      {"params nested 100,000 deep", Framed(R"({"jsonrpc":"2.0","id":7,"method":"shutdown","params":)" +
                                            std::string(100000, '[') + std::string(100000, ']') + "}"),
       nullptr, -32600},
      {"an id nested 100,000 deep", Framed(R"({"jsonrpc":"2.0","method":"shutdown","id":)" +
                                           std::string(100000, '[') + std::string(100000, ']') + "}"),
       nullptr, -32600},
      {"params that are a number", Framed(R"({"jsonrpc":"2.0","id":7,"method":"shutdown","params":3})"), 7, -32600},
      {"an unknown method", Framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/implementation","params":{}})"), 7, -32601},
      {"an unknown document", Framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":)"
                                     R"({"textDocument":{"uri":"file:///nowhere.prg"},"position":{"line":0,"character":0}}})"),
       7, -32602},
      {"a position past the end", Framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":)"
                                         R"({"textDocument":{"uri":"file:///work/MAIN.PRG"},"position":{"line":9,"character":0}}})"),
       7, -32602},
      {"a position of the wrong type", Framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/definition","params":)"
                                              R"({"textDocument":{"uri":"file:///work/MAIN.PRG"},"position":{"line":-1,"character":"a"}}})"),
       7, -32602},
  };
  for (const Case &c : cases) {
    ServerHarness server;
    server.Initialize();
    server.Open(kUri, "IF x\r\ny\r\nENDIF\r\n");
    server.SendRaw(c.bytes);
    // The rows use id 7 and this request 8, so the two replies cannot be taken for each other.
    server.Request(8, "textDocument/formatting", {{"textDocument", kDocument}});
    server.Run();
    const json error = server.Reply(c.id);
    EXPECT_EQ(ErrorCode(error), c.code) << c.what << ": " << error.dump();
    EXPECT_TRUE(server.Reply(8)["result"].is_array()) << c.what;
  }
}

TEST(BadInput, ADocumentOverTheLimitIsToldAndRequestsOnItSaySo) {
  ServerHarness server;
  server.Initialize();
  // 70 << 20 bytes and the 6 of the first line are 73400326, which the message gives as 70 MB.
  server.Open(kUri, "IF a\r\n" + std::string(size_t{70} << 20, 'x'));
  server.Request(1, "textDocument/formatting", {{"textDocument", kDocument}});
  // The same document is opened again without a close in between. The small text takes the place
  // of the refused one, and request 2 is served.
  server.Open(kUri, "IF a\r\nb\r\nENDIF\r\n");
  server.Request(2, "textDocument/formatting", {{"textDocument", kDocument}});
  server.Run();
  // Comparing the whole list also checks that the user is told once, not again for the request
  // that fails. The window shows the file name, the error reply the full address.
  EXPECT_EQ(server.Shown(), std::vector<std::string>{"MAIN.PRG is too large to serve: 70 MB, limit 64 MB"});
  EXPECT_EQ(server.Reply(1)["error"]["message"], kUri + " is too large to serve: 70 MB, limit 64 MB"s);
  EXPECT_EQ(server.Reply(2)["result"].size(), 1u);
}

TEST(BadInput, BadNotificationsAreToldInTheLog) {
  ServerHarness server;
  // The extension's own keys come in the section too.
  server.Initialize({{"vork", {{"indentStep", 300}, {"colour", "red"}, {"path", "/opt/vork"},
                               {"trace", {{"server", "verbose"}}}}}});
  // This document was never opened. A notification has no reply that could carry an error, so the
  // log is the place to look.
  server.Notify("textDocument/didChange", {{"textDocument", {{"uri", "file:///nowhere.prg"}, {"version", 2}}},
                                           {"contentChanges", json::array({{{"text", "x"}}})}});
  server.Open(kUri, "a\r\n");
  server.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                 {"contentChanges", json::array({{{"range", {{"start", {{"line", 5}, {"character", 0}}},
                                                              {"end", {{"line", 5}, {"character", 0}}}}},
                                                  {"text", "x"}}})}});
  server.Request(1, "textDocument/documentSymbol", {{"textDocument", kDocument}});
  server.Run();
  const std::vector<std::string> logs = server.Logs();
  // Looks for a part of a message, so the wording around it may change without breaking the test.
  const auto logged = [&](const std::string &part) {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string &l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(logged("bad value 300 for \"vork.indentStep\""));
  EXPECT_TRUE(logged("unknown setting \"vork.colour\""));
  EXPECT_FALSE(logged("vork.path"));
  EXPECT_FALSE(logged("vork.trace"));
  EXPECT_TRUE(logged("no open document file:///nowhere.prg"));
  EXPECT_TRUE(logged("past its end"));
  EXPECT_TRUE(server.Reply(1)["result"].is_array());
  EXPECT_EQ(server.session().documents.at(kUri)->text().Text(), "a\r\n");
}

TEST(BadInput, ADocumentOfAnyBytesIsServedAndKeptByteForByte) {
  // NUL, a lone CR, 0xFF (U+00A0 in 437) and a line of 1 MB.
  const std::string longLine(size_t{1} << 20, 'x');
  ServerHarness server;
  server.Initialize();
  // The s suffix keeps the NUL: as a plain C string the text would end there. The no-break space
  // is two bytes in UTF-8 and one, 0xFF, in the stored text.
  server.Open(kUri, "IF a\r\n\0b\rc\r\n\u00A0\r\n"s + longLine + "\r\nENDIF\r\n");
  server.Request(1, "textDocument/formatting", {{"textDocument", kDocument}});
  server.Request(2, "textDocument/documentSymbol", {{"textDocument", kDocument}});
  server.Run();
  EXPECT_EQ(server.session().documents.at(kUri)->text().Text(),
            "IF a\r\n\0b\rc\r\n\xFF\r\n"s + longLine + "\r\nENDIF\r\n");
  const json edits = server.Reply(1)["result"];
  ASSERT_TRUE(edits.is_array());
  // Every line but IF and ENDIF moves in, the long one included (the library
  // writes a line longer than it takes as it stands).
  for (const json &edit : edits) EXPECT_EQ(edit["range"]["start"]["character"], 0);
  EXPECT_TRUE(server.Reply(2)["result"].is_array());
}

TEST(Cancellation, ARequestCancelledBeforeItIsTakenUpIsNotRun) {
  ServerHarness server;
  server.Initialize();
  server.Open(kUri, "IF a\r\nb\r\nENDIF\r\n");
  server.Request(1, "textDocument/formatting", {{"textDocument", kDocument}});
  server.Request(2, "textDocument/formatting", {{"textDocument", kDocument}});
  // Run puts all messages into the input before the server starts, so this one can be read while
  // request 1 still waits. No timing is involved.
  server.Notify("$/cancelRequest", {{"id", 1}});
  server.Notify("$/cancelRequest", {{"id", 99}});  // no such request: nothing happens
  server.Run();
  // -32800 is the protocol's code for a cancelled request: even a request that is not run gets a
  // reply. Request 2 shows that only the named one is dropped.
  EXPECT_EQ(ErrorCode(server.Reply(1)), -32800);
  EXPECT_EQ(server.Reply(2)["result"].size(), 1u);
}

}  // namespace
