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

// diagnostics.cc: tells the diagnostics of the documents due (Session::diagnosticsDue).
void PublishDiagnostics(Session &session);
inline constexpr const char *kUnclosedCode = "unclosed";
inline constexpr const char *kShortFormCode = "short-form";

// short_form_fixes.cc: the quick fixes that write short forms in full, for the range.
void AddShortFormFixes(Session &session, Document &document, Range range, const nlohmann::json &params,
                       nlohmann::json &actions);

// folding.cc
Result FoldingRanges(Session &session, const nlohmann::json &params);

// highlight.cc
Result DocumentHighlight(Session &session, const nlohmann::json &params);

// selection_range.cc
Result SelectionRanges(Session &session, const nlohmann::json &params);

// references.cc
Result References(Session &session, const nlohmann::json &params);
Result PrepareRename(Session &session, const nlohmann::json &params);
Result Rename(Session &session, const nlohmann::json &params);

// signature_help.cc
Result SignatureHelp(Session &session, const nlohmann::json &params);

// document_links.cc
Result DocumentLinks(Session &session, const nlohmann::json &params);

// semantic_tokens.cc
Result SemanticTokensFull(Session &session, const nlohmann::json &params);
Result SemanticTokensRange(Session &session, const nlohmann::json &params);
nlohmann::json SemanticTokensLegend();

}  // namespace lsp
