// The request and notification handlers, one file per feature; the server's
// tables in server.cc name them.
#pragma once

#include <nlohmann/json.hpp>

#include "session.h"

namespace lsp {

using RequestHandler = nlohmann::json (*)(Session &session, const nlohmann::json &params);
using NotificationHandler = void (*)(Session &session, const nlohmann::json &params);

// document_sync.cc
void DidOpen(Session &session, const nlohmann::json &params);
void DidChange(Session &session, const nlohmann::json &params);
void DidClose(Session &session, const nlohmann::json &params);
void DidSave(Session &session, const nlohmann::json &params);
void DidChangeWatchedFiles(Session &session, const nlohmann::json &params);

// formatting.cc
nlohmann::json Formatting(Session &session, const nlohmann::json &params);
nlohmann::json RangeFormatting(Session &session, const nlohmann::json &params);
nlohmann::json OnTypeFormatting(Session &session, const nlohmann::json &params);

// symbols.cc
nlohmann::json DocumentSymbols(Session &session, const nlohmann::json &params);
nlohmann::json WorkspaceSymbols(Session &session, const nlohmann::json &params);

// definition.cc
nlohmann::json GoToDefinition(Session &session, const nlohmann::json &params);
nlohmann::json Hover(Session &session, const nlohmann::json &params);

// completion.cc
nlohmann::json Completion(Session &session, const nlohmann::json &params);

// code_actions.cc
nlohmann::json CodeActions(Session &session, const nlohmann::json &params);

}  // namespace lsp
