// Session: what the server's request handlers work with: the library in the
// stand-in, the open documents, the settings, the workspace and a way to tell
// the editor's log. The handlers (one file per feature) take the session and a
// request's params and give its result, or throw RpcError.
//
// The session alone starts the library and takes settings changes: the
// documents are windows of the library's Host, so whoever replaces the one
// must carry the other over.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "abbreviations.h"
#include "code_page.h"
#include "document.h"
#include "library_session.h"
#include "settings.h"
#include "workspace_index.h"

namespace lsp {

// window/logMessage types.
enum class LogType : int { Error = 1, Warning = 2, Info = 3 };

// The indentation settings the .editorconfig files give a path, read as vork
// indent reads them; a configuration that cannot be used is named in problem.
using IndentConfigReader = std::function<drive::IndentSettings(const std::string &path, std::string &problem)>;

// What the client announced it takes, of what the server would use.
struct ClientCapabilities {
  bool snippets = false;              // completion items as snippets
  bool watcherRegistration = false;   // workspace/didChangeWatchedFiles registered at run time
  bool disabledActions = false;       // code actions with a disabled reason
};

struct Session {
  LibrarySession library;
  ClientCapabilities client;
  Settings settings;
  std::map<int, CodePage> codePages;  // made once each, so documents may point at them
  std::map<std::string, std::unique_ptr<Document>> documents;  // by URI
  WorkspaceIndex index;
  Abbreviations abbreviations;
  std::function<void(LogType, const std::string &)> log;
  std::function<void(const char *method, nlohmann::json params)> notify;
  // Documents whose diagnostics are to be told once changes settle (by URI).
  std::set<std::string> diagnosticsDue;
  // What the user must see (window/showMessage), not only the log.
  std::function<void(LogType, const std::string &)> show;
  // Documents the editor opened or changed past the message limit, by URI:
  // the size it sent. Requests on them are refused saying so.
  std::map<std::string, size_t> tooLarge;
  IndentConfigReader readConfig;  // none: no .editorconfig is read

  // Takes the "vork" section of initializationOptions and starts the library
  // it names; an RpcError when the library does not start.
  void Start(const nlohmann::json &vork);
  // Takes a changed "vork" section. The documents stay open with the editor's
  // text: in the new code page, in the new library when the build changes (or
  // in the old one, told, when the new one does not start).
  void ChangeSettings(const nlohmann::json &vork);

  // The code page the settings name; an RpcError when the system lacks it.
  const CodePage &CodePageInUse();
  // The workspace's definitions scanned, for the requests that look across
  // it; where the client watches no files, those changed on disk read again.
  WorkspaceIndex &ScannedIndex();
  // A file of the workspace read again, once the index has been scanned.
  void RefreshIndexedFile(const std::string &path);
  // For a name no indexed file defines: the program files created in the
  // workspace since it was scanned, which no watcher may have told (true
  // when there are any).
  bool IndexNewFiles();
  // Tells the log a message it has not told yet (the same trouble met at
  // every keystroke is told once).
  void TellOnce(LogType type, const std::string &message);
  // Shows the user a message not shown yet.
  void ShowOnce(LogType type, const std::string &message);
  // The options a document is re-indented with: the editor's settings over
  // its .editorconfig's, the rest vork indent's defaults.
  drive::ReindentOptions IndentOptionsFor(const Document &document);
  // The document's structure outline, made once per change of its text.
  const sim::StructureOutline &OutlineOf(Document &document);
  // The open document a request's params name (textDocument.uri).
  Document &DocumentOf(const nlohmann::json &params);
  // A message over the limit, of length bytes, that begins with head and
  // ends with tail: the user is told, and a document it opens or changes is
  // no longer served.
  void RefuseTooLarge(std::string_view head, std::string_view tail, size_t length);

 private:
  WorkspaceIndex::Logger IndexLogger();
  // The settings' build started in place of previous, the documents carried
  // over; previous again, told, when it does not start.
  void SwitchBuild(Build previous);
  // Problems with the settings go to the log.
  void ReadSettingsTold(const nlohmann::json &vork, Settings &into);

  std::set<std::string> told_;
  std::set<std::string> shown_;
};

// Reading a request's params: a wrong or missing field is an RpcError
// (-32602) naming it.
const nlohmann::json &Field(const nlohmann::json &object, const char *name);
Position ReadPosition(const nlohmann::json &value);
Range ReadRange(const nlohmann::json &value);
// A position, past the document's end refused as invalid params.
TextPos OffsetIn(const Document &document, Position position);

nlohmann::json PositionJson(Position position);
nlohmann::json RangeJson(Range range);
// A TextEdit: the bytes decoded through the document's code page.
nlohmann::json TextEditJson(const Document &document, Range range, std::string_view bytes);

}  // namespace lsp
