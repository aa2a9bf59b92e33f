// Diagnostics: what the structure outline finds wrong, told for each document
// once its changes have settled (the server calls in when no message waits).
#include <stdexcept>
#include <string>

#include "handlers.h"
#include "text_lines.h"

namespace lsp {

using nlohmann::json;

namespace {

// The protocol's own numbers, sent as they stand; 3, information, has no use here.
enum Severity : int { kError = 1, kWarning = 2, kHint = 4 };
constexpr const char *kSource = "vork";

json Diagnostic(Range range, Severity severity, const char *code, const std::string &message) {
  return {{"range", RangeJson(range)}, {"severity", severity}, {"code", code}, {"source", kSource}, {"message", message}};
}

// Builds the list from one outline, each group under its own setting. With all four off the result
// is an empty array, which still clears what the editor showed before.
json DiagnosticsOf(Session &session, Document &document) {
  const DiagnosticSettings &wanted = session.settings.diagnostics;
  const sim::StructureOutline &outline = session.OutlineOf(document);
  json found = json::array();
  if (wanted.unclosed) {
    for (const sim::OutlineStructure &s : outline.structures) {
      if (s.closed) continue;
      found.push_back(Diagnostic(PlaceRange(s.opener), kError, kUnclosedCode, sim::UnclosedMessage(s)));
    }
  }
  if (wanted.strayClosers) {
    for (const sim::StrayCloser &c : outline.strayClosers) {
      found.push_back(Diagnostic(PlaceRange(c.place), kError, "stray-closer", sim::StrayCloserMessage(c)));
    }
  }
  if (wanted.shortForms) {
    for (const sim::ShortForm &f : outline.shortForms) {
      const std::string word = document.text().LineText(f.place.line).substr(f.place.column, f.place.length);
      json d = Diagnostic(PlaceRange(f.place), kWarning, kShortFormCode,
                          word + " is not " + f.fullForm + " to the indentation: it takes only keywords written in full");
      // Carries the full form apart from the message, so a reader of the diagnostic need not parse
      // it out of the wording.
      d["data"] = {{"fullForm", f.fullForm}};
      found.push_back(std::move(d));
    }
  }
  if (wanted.longLines) {
    for (const uint32_t line : outline.longLines) {
      // The range stops at the end of the line's content, so its line end is left out.
      const Position end = document.PositionOf(document.text().LineContentEnd(line));
      found.push_back(Diagnostic({{line, 0}, end}, kHint, "long-line",
                                 "longer than re-indentation takes: the line is left as it stands"));
    }
  }
  return found;
}

}  // namespace

void PublishDiagnostics(Session &session) {
  // Without a notify the set stays as it is, and what is due waits for a later call.
  if (session.diagnosticsDue.empty() || !session.notify) return;
  // Taken out before the work, so a URI marked due during the loop waits for the next call and
  // does not disturb the iteration; the clear gives the moved-from set a known, empty state.
  const std::set<std::string> due = std::move(session.diagnosticsDue);
  session.diagnosticsDue.clear();
  for (const std::string &uri : due) {
    // A URI no longer open goes out with an empty list and no version, which takes its old
    // diagnostics away.
    const auto open = session.documents.find(uri);
    json params = {{"uri", uri}, {"diagnostics", json::array()}};
    if (open != session.documents.end()) {
      params["version"] = open->second->version();
      // No request waits for these: a trouble goes to the log, and the server serves on.
      try {
        params["diagnostics"] = DiagnosticsOf(session, *open->second);
      } catch (const std::exception &e) {
        session.log(LogType::Error, "diagnostics of " + uri + ": " + e.what());
        // Nothing is sent for this document, so the editor keeps the earlier list until something
        // marks the URI due again.
        continue;
      }
    }
    session.notify("textDocument/publishDiagnostics", std::move(params));
  }
}

}  // namespace lsp
