// Symbols: the definitions of a document, and those of the whole workspace
// filtered by a query.
#include <cctype>
#include <set>

#include "handlers.h"
#include "uri.h"

namespace lsp {

using nlohmann::json;

namespace {

// SymbolKind: the language has procedures and functions only, both Function.
constexpr int kSymbolFunction = 12;
// Symbols a workspace query gives at most.
constexpr size_t kMaxWorkspaceSymbols = 1000;

// The query's characters in order, letter case ignored, as editors filter.
bool MatchesQuery(std::string_view name, std::string_view query) {
  size_t at = 0;
  for (const char c : name) {
    if (at < query.size() && std::tolower(static_cast<unsigned char>(c)) ==
                                 std::tolower(static_cast<unsigned char>(query[at]))) {
      ++at;
    }
  }
  return at == query.size();
}

}  // namespace

Result DocumentSymbols(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const CodePage &page = document.codePage();
  json symbols = json::array();
  for (const Definition &d : document.Definitions()) {
    const Position lineEnd = document.PositionOf(document.text().LineContentEnd(d.line));
    // Up to the end of the line before the next definition.
    const Position end = document.PositionOf(document.text().LineContentEnd(d.endLine - 1));
    symbols.push_back({{"name", page.Decode(d.name)},
                       {"detail", DefinitionKeyword(d.kind)},
                       {"kind", kSymbolFunction},
                       {"range", RangeJson({{d.line, 0}, end})},
                       {"selectionRange", RangeJson({{d.line, 0}, lineEnd})}});
  }
  return symbols;
}

Result WorkspaceSymbols(Session &session, const json &params) {
  const json &query = Field(params, "query");
  const std::string wanted = query.is_string() ? query.get<std::string>() : std::string();
  const CodePage &page = session.CodePageInUse();
  json symbols = json::array();
  const auto add = [&](const std::string &uri, const Definition &d) {
    const std::string name = page.Decode(d.name);
    if (symbols.size() >= kMaxWorkspaceSymbols || !MatchesQuery(name, wanted)) return;
    symbols.push_back({{"name", name},
                       {"kind", kSymbolFunction},
                       {"containerName", BaseName(uri)},
                       {"location", {{"uri", uri}, {"range", RangeJson({{d.line, 0}, {d.line, 0}})}}}});
  };
  std::set<std::string> openPaths;
  for (auto &[uri, document] : session.documents) {
    if (const std::optional<std::string> path = PathOfUri(uri)) openPaths.insert(*path);
    for (const Definition &d : document->Definitions()) add(uri, d);
  }
  for (const auto &[path, definitions] : session.ScannedIndex().files()) {
    if (openPaths.contains(path)) continue;
    for (const Definition &d : definitions) add(UriOfPath(path), d);
  }
  return symbols;
}

}  // namespace lsp
