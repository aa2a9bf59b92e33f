// Server: the language server on a pair of file descriptors. It reads framed
// JSON-RPC messages, answers requests in the order they came, and keeps going
// through every bad message: a malformed one is answered with the JSON-RPC
// error it earns, a bad notification is told in the editor's log.
//
// Lifecycle: only initialize (and exit) before initialize; after shutdown only
// exit; exit ends Run with 0 after shutdown and 1 without, as does the end of
// input (1). A request that a $/cancelRequest reaches before it is taken up is
// answered with RequestCancelled and not run.
#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "handlers.h"
#include "message_stream.h"
#include "session.h"

namespace lsp {

struct ServerOptions {
  std::optional<Build> build;  // from the command line; the settings may change it
  IndentConfigReader readConfig;
};

class Server {
 public:
  Server(os::Handle in, os::Handle out, ServerOptions options);
  ~Server();
  Server(const Server &) = delete;
  Server &operator=(const Server &) = delete;

  // Serves until exit or the end of the input; gives the exit status.
  int Run();
  // What the server holds, for tests.
  const Session &session() const { return session_; }

 private:
  struct Incoming {
    std::optional<nlohmann::json> message;
    int errorCode = 0;  // when there is no message: why
    std::string error;
    std::optional<Frame> refused;  // a message over the limit
  };
  enum class Phase { Waiting, Running, ShutDown };

  // Takes what the input has into the queue; with wait, blocks for some.
  bool ReadInput(bool wait);
  void Handle(const Incoming &incoming);
  void HandleRequest(const nlohmann::json &id, const std::string &method, const nlohmann::json &params);
  void HandleNotification(const std::string &method, const nlohmann::json &params);
  // A request's error reply, or a notification's trouble told in the log.
  void Failed(const nlohmann::json &id, const std::string &method, int code, const std::string &what);
  bool CancelledInQueue(const nlohmann::json &id);
  nlohmann::json Initialize(const nlohmann::json &params);
  // Asks the client to report changes of the workspace's program files.
  void RegisterFileWatcher();

  void Send(const nlohmann::json &message);
  void Reply(const nlohmann::json &id, Result result);
  void ReplyError(const nlohmann::json &id, int code, const std::string &message);
  void Notify(const char *method, nlohmann::json params);
  void Log(LogType type, const std::string &message);
  void ReportFaults();

  MessageReader reader_;
  os::Handle out_;
  ServerOptions options_;
  std::deque<Incoming> queue_;
  Phase phase_ = Phase::Waiting;
  bool exitSeen_ = false;
  bool outputClosed_ = false;
  Session session_;
};

}  // namespace lsp
