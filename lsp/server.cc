#include "server.h"

#include <unistd.h>

#include <algorithm>

#include "handlers.h"
#include "rpc_error.h"
#include "uri.h"

namespace lsp {

using nlohmann::json;

namespace {

constexpr const char *kServerName = "vork";
constexpr const char *kServerVersion = "1.05";

// One row per request the server answers once initialized.
struct RequestRow {
  const char *method;
  RequestHandler handler;
};
const RequestRow kRequests[] = {
    {"textDocument/formatting", Formatting},
    {"textDocument/rangeFormatting", RangeFormatting},
    {"textDocument/onTypeFormatting", OnTypeFormatting},
    {"textDocument/documentSymbol", DocumentSymbols},
    {"workspace/symbol", WorkspaceSymbols},
    {"textDocument/definition", GoToDefinition},
    {"textDocument/hover", Hover},
    {"textDocument/completion", Completion},
    {"textDocument/codeAction", CodeActions},
    {"textDocument/foldingRange", FoldingRanges},
    {"textDocument/documentHighlight", DocumentHighlight},
    {"textDocument/selectionRange", SelectionRanges},
    {"textDocument/references", References},
    {"textDocument/prepareRename", PrepareRename},
    {"textDocument/rename", Rename},
    {"textDocument/signatureHelp", SignatureHelp},
    {"textDocument/documentLink", DocumentLinks},
    {"textDocument/semanticTokens/full", SemanticTokensFull},
    {"textDocument/semanticTokens/range", SemanticTokensRange},
};

// One row per notification; the lifecycle's own are in the server.
struct NotificationRow {
  const char *method;
  NotificationHandler handler;
};
const NotificationRow kNotifications[] = {
    {"textDocument/didOpen", DidOpen},
    {"textDocument/didChange", DidChange},
    {"textDocument/didClose", DidClose},
    {"textDocument/didSave", DidSave},
    {"workspace/didChangeWatchedFiles", DidChangeWatchedFiles},
};

// What initialize announces: exactly the rows above.
json Capabilities() {
  return {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
      {"documentFormattingProvider", true},
      {"documentRangeFormattingProvider", true},
      {"documentOnTypeFormattingProvider", {{"firstTriggerCharacter", "\n"}}},
      {"documentSymbolProvider", true},
      {"workspaceSymbolProvider", true},
      {"definitionProvider", true},
      {"hoverProvider", true},
      {"completionProvider", {{"resolveProvider", false}}},
      {"codeActionProvider", {{"codeActionKinds", {"refactor.rewrite", "quickfix"}}}},
      {"foldingRangeProvider", true},
      {"documentHighlightProvider", true},
      {"selectionRangeProvider", true},
      {"referencesProvider", true},
      {"renameProvider", {{"prepareProvider", true}}},
      {"signatureHelpProvider", {{"triggerCharacters", {"(", ","}}}},
      {"documentLinkProvider", {{"resolveProvider", false}}},
      {"semanticTokensProvider", {{"legend", SemanticTokensLegend()}, {"full", true}, {"range", true}}},
  };
}

bool ValidId(const json &id) { return id.is_number_integer() || id.is_string(); }

}  // namespace

Server::Server(int in, int out, ServerOptions options) : reader_(in), out_(out), options_(options) {
  if (options_.build) session_.settings.build = *options_.build;
  session_.readConfig = options_.readConfig;
  session_.log = [this](LogType type, const std::string &message) { Log(type, message); };
  session_.notify = [this](const char *method, json params) { Notify(method, std::move(params)); };
}

Server::~Server() {
  // The documents are windows of the session's host.
  session_.documents.clear();
}

bool Server::ReadInput(bool wait) {
  const bool more = reader_.Fill(wait);
  while (std::optional<Frame> frame = reader_.Next()) {
    Incoming incoming;
    if (frame->kind != Frame::Kind::Body) {
      incoming.errorCode = kInvalidRequest;
      incoming.error = frame->error;
    } else {
      incoming.message = json::parse(frame->body, nullptr, false);
      if (incoming.message->is_discarded()) {
        incoming.message.reset();
        incoming.errorCode = kParseError;
        incoming.error = "the message is not JSON";
      }
    }
    queue_.push_back(std::move(incoming));
  }
  return more;
}

int Server::Run() {
  for (;;) {
    if (queue_.empty()) {
      // Changes have settled once nothing more waits: then the editor hears what they left.
      const bool more = ReadInput(false);
      if (queue_.empty()) PublishDiagnostics(session_);
      if (queue_.empty() && (!more || !ReadInput(true)) && queue_.empty()) return 1;
      continue;
    }
    const Incoming incoming = std::move(queue_.front());
    queue_.pop_front();
    Handle(incoming);
    if (exitSeen_) return phase_ == Phase::ShutDown ? 0 : 1;
    if (outputClosed_) return 1;
  }
}

void Server::Handle(const Incoming &incoming) {
  if (!incoming.message) {
    ReplyError(nullptr, incoming.errorCode, incoming.error);
    return;
  }
  const json &message = *incoming.message;
  if (!message.is_object() || message.value("jsonrpc", json()) != "2.0") {
    ReplyError(message.is_object() && message.contains("id") && ValidId(message["id"]) ? message["id"] : json(),
               kInvalidRequest, "not a JSON-RPC 2.0 message");
    return;
  }
  if (!message.contains("method")) return;  // a response: the server asks nothing
  if (!message["method"].is_string()) {
    ReplyError(message.value("id", json()), kInvalidRequest, "\"method\" is not a string");
    return;
  }
  if (message.contains("params") && !message["params"].is_object() && !message["params"].is_array()) {
    if (message.contains("id")) ReplyError(message["id"], kInvalidRequest, "\"params\" is neither object nor array");
    else Log(LogType::Error, "a notification whose \"params\" are neither object nor array");
    return;
  }
  if (!message.contains("id")) {
    HandleNotification(message);
  } else if (!ValidId(message["id"])) {
    ReplyError(nullptr, kInvalidRequest, "\"id\" is neither a number nor a string");
  } else {
    HandleRequest(message);
  }
  ReportFaults();
}

bool Server::CancelledInQueue(const json &id) {
  ReadInput(false);
  return std::any_of(queue_.begin(), queue_.end(), [&](const Incoming &later) {
    return later.message && later.message->is_object() && later.message->value("method", json()) == "$/cancelRequest" &&
           later.message->contains("params") && (*later.message)["params"].is_object() &&
           (*later.message)["params"].value("id", json()) == id;
  });
}

void Server::HandleRequest(const json &message) {
  const json &id = message["id"];
  const std::string method = message["method"];
  const json params = message.value("params", json::object());
  if (phase_ == Phase::ShutDown) {
    ReplyError(id, kInvalidRequest, "the server is shut down; only exit is taken");
    return;
  }
  if (method == "initialize") {
    if (phase_ != Phase::Waiting) {
      ReplyError(id, kInvalidRequest, "initialize came twice");
      return;
    }
    try {
      Reply(id, Initialize(params));
    } catch (const RpcError &e) {
      ReplyError(id, e.code(), e.what());
    } catch (const json::exception &e) {
      ReplyError(id, kInvalidParams, e.what());
    }
    return;
  }
  if (phase_ == Phase::Waiting) {
    ReplyError(id, kServerNotInitialized, "initialize comes first");
    return;
  }
  if (method == "shutdown") {
    phase_ = Phase::ShutDown;
    session_.documents.clear();
    Reply(id, nullptr);
    return;
  }
  const auto row = std::find_if(std::begin(kRequests), std::end(kRequests),
                                [&](const RequestRow &r) { return method == r.method; });
  if (row == std::end(kRequests)) {
    ReplyError(id, kMethodNotFound, "no method '" + method + "'");
    return;
  }
  if (CancelledInQueue(id)) {
    ReplyError(id, kRequestCancelled, "cancelled");
    return;
  }
  try {
    Reply(id, row->handler(session_, params));
  } catch (const RpcError &e) {
    ReplyError(id, e.code(), e.what());
  } catch (const json::exception &e) {
    ReplyError(id, kInvalidParams, e.what());
  } catch (const std::exception &e) {
    ReplyError(id, kInternalError, e.what());
  }
}

void Server::HandleNotification(const json &message) {
  const std::string method = message["method"];
  const json params = message.value("params", json::object());
  if (method == "exit") {
    exitSeen_ = true;
    return;
  }
  // Before initialize and after shutdown notifications are dropped.
  if (phase_ != Phase::Running) return;
  if (method == "initialized" || method == "$/cancelRequest" || method == "$/setTrace") return;
  if (method == "workspace/didChangeConfiguration") {
    if (params.is_object() && params.contains("settings") && params["settings"].is_object()) {
      ChangeSettings(params["settings"].value("vork", json()));
    }
    return;
  }
  const auto row = std::find_if(std::begin(kNotifications), std::end(kNotifications),
                                [&](const NotificationRow &r) { return method == r.method; });
  if (row == std::end(kNotifications)) return;  // unknown notifications are ignored
  try {
    row->handler(session_, params);
  } catch (const std::exception &e) {
    Log(LogType::Error, method + ": " + e.what());
  }
}

json Server::Initialize(const json &params) {
  std::vector<std::string> folders;
  if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array()) {
    for (const json &folder : params["workspaceFolders"]) {
      if (!folder.is_object() || !folder.contains("uri") || !folder["uri"].is_string()) continue;
      if (std::optional<std::string> path = PathOfUri(folder["uri"].get<std::string>())) folders.push_back(*path);
    }
  } else if (params.contains("rootUri") && params["rootUri"].is_string()) {
    if (std::optional<std::string> path = PathOfUri(params["rootUri"].get<std::string>())) folders.push_back(*path);
  }
  session_.index.SetFolders(std::move(folders));
  if (params.contains("initializationOptions") && params["initializationOptions"].is_object()) {
    std::vector<std::string> problems;
    ReadSettings(params["initializationOptions"].value("vork", json()), session_.settings, problems);
    for (const std::string &problem : problems) Log(LogType::Warning, problem);
  }
  session_.CodePageInUse();
  std::string error;
  if (!session_.library.Start(session_.settings.deliverable(), error)) throw RpcError(kInternalError, error);
  session_.library.SetHeaderLines(session_.settings);
  phase_ = Phase::Running;
  return {{"capabilities", Capabilities()}, {"serverInfo", {{"name", kServerName}, {"version", kServerVersion}}}};
}

void Server::ChangeSettings(const json &vork) {
  Settings changed = session_.settings;
  std::vector<std::string> problems;
  ReadSettings(vork, changed, problems);
  for (const std::string &problem : problems) Log(LogType::Warning, problem);
  const Settings before = session_.settings;
  session_.settings = changed;
  const CodePage *page = nullptr;
  try {
    page = &session_.CodePageInUse();
  } catch (const RpcError &e) {
    Log(LogType::Error, e.what());
    session_.settings.codePage = before.codePage;
    page = &session_.CodePageInUse();
  }
  // The editor's text stays as it is: each document's bytes follow the new code page.
  for (auto &[uri, document] : session_.documents) {
    if (&document->codePage() == page) continue;
    const std::string text = document->codePage().Decode(document->text().Text());
    document->SetCodePage(*page);
    document->Assign(page->Encode(text));
  }
  if (before.build != session_.settings.build) StartLibrary();
  session_.library.SetHeaderLines(session_.settings);
  // The diagnostics may be switched, the outline made by another build.
  for (const auto &entry : session_.documents) session_.diagnosticsDue.insert(entry.first);
}

void Server::StartLibrary() {
  struct Held {
    std::string uri, name, bytes;
    int version;
    const CodePage *page;
  };
  std::vector<Held> held;
  for (const auto &[uri, document] : session_.documents) {
    held.push_back({uri, document->name(), document->text().Text(), document->version(), &document->codePage()});
  }
  session_.documents.clear();
  std::string error;
  session_.abbreviations = {};  // the new library has no table yet
  if (!session_.library.Start(session_.settings.deliverable(), error)) {
    Log(LogType::Error, error);
    return;
  }
  for (const Held &h : held) {
    session_.documents[h.uri] =
        std::make_unique<Document>(session_.library.host(), h.uri, h.name, h.bytes, h.version, *h.page);
  }
}

void Server::ReportFaults() {
  if (phase_ != Phase::Running) return;
  for (const std::string &fault : session_.library.TakeFaults()) Log(LogType::Error, "library fault: " + fault);
}

void Server::Send(const json &message) {
  // Texts reach here decoded, so they are UTF-8; a message text quoting bad
  // input may not be, and is mended rather than thrown over.
  if (!WriteMessage(out_, message.dump(-1, ' ', false, json::error_handler_t::replace))) outputClosed_ = true;
}

void Server::Reply(const json &id, Result result) {
  if (json *tree = std::get_if<json>(&result)) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(*tree)}});
    return;
  }
  std::string &text = std::get<JsonText>(result).text;
  std::string message = "{\"jsonrpc\":\"2.0\",\"id\":" + id.dump() + ",\"result\":";
  message.reserve(message.size() + text.size() + 1);
  message += text;
  message += '}';
  if (!WriteMessage(out_, message)) outputClosed_ = true;
}

void Server::ReplyError(const json &id, int code, const std::string &message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::Notify(const char *method, json params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void Server::Log(LogType type, const std::string &message) {
  Notify("window/logMessage", {{"type", static_cast<int>(type)}, {"message", message}});
}

}  // namespace lsp
