/*
 * Runs the server's message loop: frames read from the input become entries in a queue, which are
 * handled one at a time in the order they came. Handle checks the JSON-RPC envelope, passes
 * requests and notifications to separate dispatchers, and turns exceptions from them into one
 * error reply or log entry. The phase goes from waiting to running to shut down and decides what
 * is accepted, so initialize must come before the table handlers can run. Those handlers share one
 * session, whose log, notify and show callbacks lead back to this object's output. A failed write
 * is remembered in a flag that ends the loop.
 */
#include "server.h"

#include <algorithm>
#include <string_view>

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
// Matched by exact method text in HandleRequest. The methods initialize and shutdown are not here
// because they change the phase and are dealt with before the search. A new row also needs its
// entry in Capabilities, or clients will not know to use it.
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
  // In the protocol, change 2 means incremental sync: the client sends edited ranges rather than
  // the whole text. The legend goes out here because the token numbers sent later are indices into
  // it.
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

// A flag at a path of objects in the client's capabilities; false where any
// step is missing or not an object.
bool Announced(const json &capabilities, std::initializer_list<const char *> path) {
  // A pointer walks down one key at a time, so nothing is copied. With {"a":{"b":true}} the path
  // a, b gives true, the path a alone gives false because an object is not a flag.
  const json *at = &capabilities;
  for (const char *key : path) {
    if (!at->is_object() || !at->contains(key)) return false;
    at = &(*at)[key];
  }
  return at->is_boolean() && at->get<bool>();
}

// A null or a fraction such as 1.5 is not accepted as an id.
bool ValidId(const json &id) { return id.is_number_integer() || id.is_string(); }

// Lives as long as the program, so references may be bound to it where params or capabilities are
// missing.
const json kNoParams = json::object();

// Deeper JSON than any LSP message needs; the parse and the copies of the
// tree recurse, so deeper input would overflow the stack.
constexpr size_t kMaxNesting = 256;

// Whether arrays and objects in a JSON text nest deeper than limit, strings
// passed over.
bool NestedDeeperThan(std::string_view text, size_t limit) {
  // Arrays and objects count together. With a limit of 2, [[1]] passes and [{"a":[ stops at its
  // third opening. The scan does not check that brackets pair up; that is left to the parser.
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is jumped over, so an escaped quote does not end the
      // string and brackets after it are still passed over.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The depth test on the closing branch below keeps a stray closing bracket from wrapping the
      // unsigned count to a huge value.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

Server::Server(os::Handle in, os::Handle out, ServerOptions options) : reader_(in), out_(out), options_(options) {
  if (options_.build) session_.settings.build = *options_.build;
  session_.readConfig = options_.readConfig;
  // The callbacks capture this, so the server must stay at one address for as long as the session
  // may call them.
  session_.log = [this](LogType type, const std::string &message) { Log(type, message); };
  session_.notify = [this](const char *method, json params) { Notify(method, std::move(params)); };
  session_.show = [this](LogType type, const std::string &message) {
    Notify("window/showMessage", {{"type", static_cast<int>(type)}, {"message", message}});
  };
}

Server::~Server() {
  // The documents are windows of the session's host.
  session_.documents.clear();
}

// Drains the complete frames into the queue and returns whether the input may still bring more.
// Bad frames are queued too, with their error, so that their replies keep their place among the
// others.
bool Server::ReadInput(bool wait) {
  const bool more = reader_.Fill(wait);
  while (std::optional<Frame> frame = reader_.Next()) {
    Incoming incoming;
    if (frame->kind != Frame::Kind::Body) {
      incoming.errorCode = kInvalidRequest;
      incoming.error = frame->error;
      // The whole frame is kept for Handle, which passes its pieces to the session. The error text
      // is copied first because the frame is moved from here.
      if (frame->kind == Frame::Kind::TooLarge) incoming.refused = std::move(frame);
    } else if (NestedDeeperThan(frame->body, kMaxNesting)) {
      incoming.errorCode = kInvalidRequest;
      incoming.error = "the message nests deeper than " + std::to_string(kMaxNesting) + " levels";
    } else {
      // With exceptions turned off, a failed parse comes back as a discarded value. It is then
      // reset, since Handle takes an entry without a message as an error.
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
      // The blocking read happens only if the input was still open and the first read brought
      // nothing. The queue is tested once more because the last read can both end the input and
      // deliver messages. Input that ends without exit gives code 1.
      if (queue_.empty() && (!more || !ReadInput(true)) && queue_.empty()) return 1;
      continue;
    }
    // Taken off the queue before it is handled: CancelledInQueue appends to the queue and scans it
    // meanwhile, and should see only later messages.
    const Incoming incoming = std::move(queue_.front());
    queue_.pop_front();
    Handle(incoming);
    // The protocol wants code 0 only if shutdown came before exit.
    if (exitSeen_) return phase_ == Phase::ShutDown ? 0 : 1;
    if (outputClosed_) return 1;
  }
}

void Server::Handle(const Incoming &incoming) {
  if (!incoming.message) {
    // Without a readable message there is no id to quote, so the reply carries null.
    ReplyError(nullptr, incoming.errorCode, incoming.error);
    // The session hears of an oversized message only while running, that is, after it was started
    // and before its documents were cleared.
    if (incoming.refused && phase_ == Phase::Running) {
      session_.RefuseTooLarge(incoming.refused->body, incoming.refused->tail, incoming.refused->length);
    }
    return;
  }
  const json &message = *incoming.message;
  // An id that is no id is never sent back: it may be anything the client sent.
  const json id = message.is_object() && message.contains("id") && ValidId(message["id"]) ? message["id"] : json();
  if (!message.is_object() || message.value("jsonrpc", json()) != "2.0") {
    ReplyError(id, kInvalidRequest, "not a JSON-RPC 2.0 message");
    return;
  }
  // The client's answer to the request RegisterFileWatcher sends has no method either, and is
  // dropped here.
  if (!message.contains("method")) return;  // a response: the server asks nothing
  // The mere presence of an id makes a request, even an unusable one. An id of null is therefore
  // answered with an error instead of passing as a notification.
  const bool request = message.contains("id");
  if (request && id.is_null()) {
    ReplyError(nullptr, kInvalidRequest, "\"id\" is neither a number nor a string");
    return;
  }
  if (!message["method"].is_string()) {
    if (request) ReplyError(id, kInvalidRequest, "\"method\" is not a string");
    else Log(LogType::Error, "a notification whose \"method\" is not a string");
    return;
  }
  const std::string method = message["method"];
  // Null params are no params (a client's JSON library may write them so).
  const json &given = message.contains("params") ? message["params"] : json();
  if (!given.is_null() && !given.is_object() && !given.is_array()) {
    if (request) ReplyError(id, kInvalidRequest, "\"params\" are neither object nor array");
    else Log(LogType::Error, "a notification whose \"params\" are neither object nor array");
    return;
  }
  const json &params = given.is_null() ? kNoParams : given;
  // Whatever a message meets on its way is answered here, once.
  try {
    // RpcError and json::exception both derive from std::exception, so the general handler has to
    // stay last. Otherwise the specific codes would be lost.
    if (request) HandleRequest(id, method, params);
    else HandleNotification(method, params);
  } catch (const RpcError &e) {
    Failed(id, method, e.code(), e.what());
  } catch (const json::exception &e) {
    // A handler that reads a parameter as the wrong JSON type ends here, so it counts as invalid
    // parameters and not as an internal error.
    Failed(id, method, kInvalidParams, e.what());
  } catch (const std::exception &e) {
    Failed(id, method, kInternalError, e.what());
  }
  ReportFaults();
}

// A null id means the message was a notification, which must not be answered, so the failure is
// only logged.
void Server::Failed(const json &id, const std::string &method, int code, const std::string &what) {
  if (!id.is_null()) ReplyError(id, code, what);
  else Log(LogType::Error, method + ": " + what);
}

bool Server::CancelledInQueue(const json &id) {
  // Input already waiting is queued first, without blocking, so a cancellation sent just after its
  // request can be found before the work starts.
  ReadInput(false);
  return std::any_of(queue_.begin(), queue_.end(), [&](const Incoming &later) {
    // The object test comes first because value() throws on other JSON types. Ids are compared as
    // JSON, so 1 and "1" differ, and a cancellation without an id gives null, which matches no
    // valid request.
    return later.message && later.message->is_object() && later.message->value("method", json()) == "$/cancelRequest" &&
           later.message->contains("params") && (*later.message)["params"].is_object() &&
           (*later.message)["params"].value("id", json()) == id;
  });
}

void Server::HandleRequest(const json &id, const std::string &method, const json &params) {
  // Tested before the method is looked at, so after shutdown even initialize is refused.
  if (phase_ == Phase::ShutDown) {
    ReplyError(id, kInvalidRequest, "the server is shut down; only exit is taken");
    return;
  }
  if (method == "initialize") {
    if (phase_ != Phase::Waiting) {
      ReplyError(id, kInvalidRequest, "initialize came twice");
      return;
    }
    Reply(id, Initialize(params));
    return;
  }
  if (phase_ == Phase::Waiting) {
    ReplyError(id, kServerNotInitialized, "initialize comes first");
    return;
  }
  if (method == "shutdown") {
    phase_ = Phase::ShutDown;
    // The documents go before the reply is sent. The phase already refuses requests that would use
    // them.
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
  // Asked last, just before the handler runs, so an unknown method is reported as such even if it
  // was cancelled.
  if (CancelledInQueue(id)) {
    ReplyError(id, kRequestCancelled, "cancelled");
    return;
  }
  // The handler finishes before Reply begins. If it throws, nothing has been sent for this id and
  // Handle sends the error as its one answer.
  Reply(id, row->handler(session_, params));
}

void Server::HandleNotification(const std::string &method, const json &params) {
  // Taken in every phase, so it comes before the phase test. Run reads the flag once Handle
  // returns and picks the exit code.
  if (method == "exit") {
    exitSeen_ = true;
    return;
  }
  // Before initialize and after shutdown notifications are dropped.
  if (phase_ != Phase::Running) return;
  if (method == "initialized") {
    // Done on this notification rather than in Initialize, since the protocol has the server hold
    // back its own requests until the client has confirmed.
    if (session_.client.watcherRegistration) RegisterFileWatcher();
    return;
  }
  // A cancellation that gets this far names a request already dealt with, because the queue is
  // worked in order. CancelledInQueue has looked at it in time.
  if (method == "$/cancelRequest" || method == "$/setTrace") return;
  if (method == "workspace/didChangeConfiguration") {
    if (params.is_object() && params.contains("settings") && params["settings"].is_object()) {
      // If the section is absent, null is passed on and ChangeSettings is still called.
      session_.ChangeSettings(params["settings"].value("vork", json()));
    }
    return;
  }
  const auto row = std::find_if(std::begin(kNotifications), std::end(kNotifications),
                                [&](const NotificationRow &r) { return method == r.method; });
  if (row == std::end(kNotifications)) return;  // unknown notifications are ignored
  row->handler(session_, params);
}

json Server::Initialize(const json &params) {
  if (!params.is_object()) throw RpcError(kInvalidParams, "the params of initialize are not an object");
  std::vector<std::string> folders;
  // An array of folders wins over rootUri even when it is empty. If it is missing or null, rootUri
  // is tried. Entries without a string uri, or whose uri yields no path, are left out.
  if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array()) {
    for (const json &folder : params["workspaceFolders"]) {
      if (!folder.is_object() || !folder.contains("uri") || !folder["uri"].is_string()) continue;
      if (std::optional<std::string> path = PathOfUri(folder["uri"].get<std::string>())) folders.push_back(*path);
    }
  } else if (params.contains("rootUri") && params["rootUri"].is_string()) {
    if (std::optional<std::string> path = PathOfUri(params["rootUri"].get<std::string>())) folders.push_back(*path);
  }
  session_.index.SetFolders(std::move(folders));
  const json &capabilities = params.contains("capabilities") ? params["capabilities"] : kNoParams;
  session_.client.snippets =
      Announced(capabilities, {"textDocument", "completion", "completionItem", "snippetSupport"});
  session_.client.disabledActions = Announced(capabilities, {"textDocument", "codeAction", "disabledSupport"});
  session_.client.watcherRegistration =
      Announced(capabilities, {"workspace", "didChangeWatchedFiles", "dynamicRegistration"});
  const json &options = params.contains("initializationOptions") ? params["initializationOptions"] : kNoParams;
  // Start comes after the folders and the client's flags are set. Options that are not an object
  // count as absent.
  session_.Start(options.is_object() ? options.value("vork", json()) : json());
  // Set only after the steps above. If one of them throws, the phase stays Waiting and the client
  // may send initialize again.
  phase_ = Phase::Running;
  return {{"capabilities", Capabilities()}, {"serverInfo", {{"name", kServerName}, {"version", kServerVersion}}}};
}

void Server::RegisterFileWatcher() {
  // The letter pairs make the pattern match the extension in either case, such as .prg, .PRG or
  // .Prg. The resulting change notifications come back through kNotifications.
  const json watcher = {{"globPattern", "**/*.[pP][rR][gG]"}};
  Send({{"jsonrpc", "2.0"},
        {"id", "vork-watch"},
        {"method", "client/registerCapability"},
        {"params",
         {{"registrations", json::array({{{"id", "vork-program-files"},
                                          {"method", "workspace/didChangeWatchedFiles"},
                                          {"registerOptions", {{"watchers", json::array({watcher})}}}}})}}}});
}

void Server::ReportFaults() {
  if (phase_ != Phase::Running) return;
  // Runs after a dispatched message, whether it succeeded or failed, so faults are logged
  // following the reply to the message that was being handled.
  for (const std::string &fault : session_.library.TakeFaults()) Log(LogType::Error, "library fault: " + fault);
}

// A failed write does not throw. It sets outputClosed_, and Run stops with code 1 once the current
// message is done, unless that message was exit.
void Server::Send(const json &message) {
  // Texts reach here decoded, so they are UTF-8; a message text quoting bad
  // input may not be, and is mended rather than thrown over.
  if (!WriteMessage(out_, message.dump(-1, ' ', false, json::error_handler_t::replace))) outputClosed_ = true;
}

// Takes either a JSON tree, which Send wraps and dumps, or finished JSON text, which is written as
// it is between a hand-made start and end.
void Server::Reply(const json &id, Result result) {
  if (json *tree = std::get_if<json>(&result)) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(*tree)}});
    return;
  }
  std::string &text = std::get<JsonText>(result).text;
  // The brace closes the envelope, not the result. For id 7 and the text {"data":[]} the client
  // receives {"jsonrpc":"2.0","id":7,"result":{"data":[]}}.
  text += '}';
  if (!WriteMessage(out_, "{\"jsonrpc\":\"2.0\",\"id\":" + id.dump() + ",\"result\":", text)) outputClosed_ = true;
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
