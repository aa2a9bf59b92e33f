// The request and notification handlers, one file per feature; the server's
// tables in server.cc name them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "session.h"

namespace lsp {

// A result already written as JSON text: the long edit lists of formatting,
// which as a tree of nodes would take most of the request's time.
struct JsonText {
  std::string text;
};
using Result = std::variant<nlohmann::json, JsonText>;

using RequestHandler = Result (*)(Session &session, const nlohmann::json &params);
using NotificationHandler = void (*)(Session &session, const nlohmann::json &params);

// document_sync.cc
void DidOpen(Session &session, const nlohmann::json &params);
void DidChange(Session &session, const nlohmann::json &params);
void DidClose(Session &session, const nlohmann::json &params);
void DidSave(Session &session, const nlohmann::json &params);
void DidChangeWatchedFiles(Session &session, const nlohmann::json &params);

// formatting.cc
Result Formatting(Session &session, const nlohmann::json &params);
Result RangeFormatting(Session &session, const nlohmann::json &params);
Result OnTypeFormatting(Session &session, const nlohmann::json &params);

// symbols.cc
Result DocumentSymbols(Session &session, const nlohmann::json &params);
Result WorkspaceSymbols(Session &session, const nlohmann::json &params);

// definition.cc
Result GoToDefinition(Session &session, const nlohmann::json &params);
Result Hover(Session &session, const nlohmann::json &params);

// completion.cc
Result Completion(Session &session, const nlohmann::json &params);

// code_actions.cc
Result CodeActions(Session &session, const nlohmann::json &params);

}  // namespace lsp
