// ServerHarness: the language server in-process, as a client meets it: the
// test queues messages (or raw bytes), Run hands them all to the server as
// its input at once and collects what it wrote, frame by frame. The server
// stays alive after Run, so a test can look at the documents it holds.
#pragma once

#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lsp/server.h"

namespace lsp_test {

using nlohmann::json;

// The text with the edits applied as an editor applies them, from the last
// (positions in bytes: the tests' texts are ASCII where edits land).
std::string Applied(std::string text, const json &edits);

class ServerHarness {
 public:
  ServerHarness();
  ~ServerHarness();

  // A framed message, or bytes as they are.
  void Send(const json &message);
  void SendRaw(const std::string &bytes);
  void Request(int id, const std::string &method, json params = json::object());
  void Notify(const std::string &method, json params = json::object());
  // initialize (id 0) with these initializationOptions, then initialized.
  void Initialize(json options = json::object(), json extra = json::object());
  void Open(const std::string &uri, const std::string &text, int version = 1);

  // Runs the server over everything sent; gives its exit status.
  int Run();
  const std::vector<json> &output() const { return output_; }
  // The reply to a request; a test failure and null when there is none.
  const json &Reply(const json &id) const;
  // The window/logMessage texts.
  std::vector<std::string> Logs() const;
  // The window/showMessage texts.
  std::vector<std::string> Shown() const;
  const lsp::Session &session() const { return server_->session(); }

  const std::string &folder() const { return folder_; }

 private:
  std::string folder_;  // the scratch folder the server runs in
  std::string oldFolder_;
  std::string input_;
  std::unique_ptr<lsp::Server> server_;
  std::vector<json> output_;
};

}  // namespace lsp_test
