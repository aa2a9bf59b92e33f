/*
 * Messages are collected in one string, written to a file in a scratch folder and read by a server
 * whose output goes to a second file, which is then split into frames and parsed. Tests queue
 * first, call Run, and only then look at replies or the session, as the server does not exist
 * before. Each Run starts a new server with an empty queue, while the collected output grows from
 * run to run. The scratch folder is the current folder of the whole process for as long as the
 * harness lives.
 */
#include "server_harness.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "lsp/message_stream.h"

namespace lsp_test {

namespace {

int TemporaryFile(const std::string &folder, const char *name) {
  const std::string path = folder + "/" + name;
  return open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
}

}  // namespace

ServerHarness::ServerHarness() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vork-lsp-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, which is why the pattern is a string that can
  // be changed.
  if (mkdtemp(pattern.data())) folder_ = pattern;
  oldFolder_ = std::filesystem::current_path().string();
  // The library's own files (the peek's VORKTEMP.PRG) go to the current folder.
  std::filesystem::current_path(folder_);
}

ServerHarness::~ServerHarness() {
  // The server goes first, while its folder is still there, and the process leaves the folder
  // before it is removed.
  server_.reset();
  std::filesystem::current_path(oldFolder_);
  // With an error code remove_all reports a failure instead of throwing, which would end the
  // program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ServerHarness::SendRaw(const std::string &bytes) { input_ += bytes; }

void ServerHarness::Send(const json &message) {
  const std::string body = message.dump();
  input_ += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void ServerHarness::Request(int id, const std::string &method, json params) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
}

void ServerHarness::Notify(const std::string &method, json params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void ServerHarness::Initialize(json options, json extra) {
  json params = {{"capabilities", json::object()}, {"initializationOptions", std::move(options)}};
  // Replaces whole top-level keys: capabilities in extra take the place of the empty object, and a
  // rootUri is added.
  params.update(extra);
  Request(0, "initialize", params);
  Notify("initialized");
}

void ServerHarness::Open(const std::string &uri, const std::string &text, int version) {
  Notify("textDocument/didOpen",
         {{"textDocument", {{"uri", uri}, {"languageId", "foxpro"}, {"version", version}, {"text", text}}}});
}

int ServerHarness::Run() {
  const int in = TemporaryFile(folder_, ".input");
  const int out = TemporaryFile(folder_, ".output");
  EXPECT_EQ(write(in, input_.data(), input_.size()), static_cast<ssize_t>(input_.size()));
  // Writing left the offset at the end, where the server would find no input.
  lseek(in, 0, SEEK_SET);
  input_.clear();
  server_ = std::make_unique<lsp::Server>(os::Handle(in), os::Handle(out), lsp::ServerOptions{});
  const int status = server_->Run();
  lseek(out, 0, SEEK_SET);
  lsp::MessageReader reader{os::Handle(out)};
  // Reads to the end of the file first, then the loop below takes the frames out. A body that is
  // not JSON makes parse throw and so fails the test.
  while (reader.Fill(true)) {
  }
  while (std::optional<lsp::Frame> frame = reader.Next()) output_.push_back(json::parse(frame->body));
  close(in);
  close(out);
  return status;
}

const json &ServerHarness::Reply(const json &id) const {
  static const json kNone;
  for (const json &message : output_) {
    // Requests from the server carry ids of their own, so a message with a method is no reply. The
    // first match wins: after a second Run a reused id still finds the older reply.
    if (message.contains("id") && message["id"] == id && !message.contains("method")) return message;
  }
  ADD_FAILURE() << "no reply to " << id.dump();
  return kNone;
}

namespace {
std::vector<std::string> MessagesOf(const std::vector<json> &output, const char *method) {
  std::vector<std::string> texts;
  for (const json &message : output) {
    if (message.value("method", "") == method) texts.push_back(message["params"]["message"]);
  }
  return texts;
}
}  // namespace

std::vector<std::string> ServerHarness::Logs() const { return MessagesOf(output_, "window/logMessage"); }

std::vector<std::string> ServerHarness::Shown() const { return MessagesOf(output_, "window/showMessage"); }

std::string Applied(std::string text, const json &edits) {
  // The offset at which each line starts: "a\r\nb\r\n" gives 0, 3 and 6.
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  const auto offset = [&](const json &p) {
    const size_t line = p["line"];
    // A line past the last stands for the end of the text.
    return line < starts.size() ? starts[line] + p["character"].get<size_t>() : text.size();
  };
  // The offsets belong to the text as it was. Going backwards, a replacement shifts only what has
  // been dealt with, provided the edits come in ascending order and do not overlap.
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    const size_t from = offset((*edit)["range"]["start"]);
    text.replace(from, offset((*edit)["range"]["end"]) - from, (*edit)["newText"].get<std::string>());
  }
  return text;
}

}  // namespace lsp_test
