// Completion: the abbreviation file's entries, each expanded by the library
// (Ctrl+T) at the moment of asking, so header entries carry the date, time,
// program name and header lines of now. A client that takes snippets gets the
// prompts as placeholders and the cursor mark; another gets plain text with
// the prompts' defaults in their places.
#include <algorithm>
#include <cctype>

#include "abbreviations.h"
#include "handlers.h"

namespace lsp {

using nlohmann::json;

namespace {

constexpr int kKindSnippet = 15;
constexpr int kFormatPlainText = 1;
constexpr int kFormatSnippet = 2;
constexpr const char *kDefaultAbbreviationFile = "VORKDEMO.EXP";
// The library's word: the bytes before the cursor from code 0x41 up.
constexpr unsigned char kFirstWordByte = 0x41;

std::string SnippetEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '$' || c == '}' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The expansion as a snippet: markers become placeholders (the first time
// with the prompt as default text, then linked), the cursor $0; or, for the
// detail, as plain text with the prompts in their places.
std::string Rendered(const Expansion &expansion, const CodePage &page, bool snippet) {
  std::string out;
  std::vector<bool> placed(expansion.prompts.size() + 1, false);
  size_t plainStart = 0;
  const auto flush = [&](size_t end) {
    const std::string plain = page.Decode(std::string_view(expansion.text).substr(plainStart, end - plainStart));
    out += snippet ? SnippetEscaped(plain) : plain;
  };
  for (size_t at = 0; at <= expansion.text.size(); ++at) {
    if (snippet && at == expansion.cursor) {
      flush(at);
      out += "$0";
      plainStart = at;
    }
    if (at == expansion.text.size()) break;
    if (expansion.text[at] != kMarkerStart) continue;
    const size_t end = expansion.text.find(kMarkerEnd, at);
    if (end == std::string::npos) continue;
    flush(at);
    const size_t number = std::stoul(expansion.text.substr(at + 1, end - at - 1));
    const std::string prompt = number < placed.size() ? page.Decode(expansion.prompts[number - 1]) : "";
    if (!snippet) {
      out += prompt;
    } else if (number < placed.size() && !placed[number]) {
      out += "${" + std::to_string(number) + ":" + SnippetEscaped(prompt) + "}";
      placed[number] = true;
    } else {
      out += "$" + std::to_string(number);
    }
    at = end;
    plainStart = end + 1;
  }
  if (plainStart < expansion.text.size()) flush(expansion.text.size());
  return out;
}

// Line ends as the document has them.
std::string WithLineEnds(std::string text, bool crlf) {
  if (crlf) return text;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  }
  return out;
}

bool CrLfDocument(const Document &document) {
  const sim::TextBuffer &text = document.text();
  if (text.LineCount() < 2) return true;
  const TextPos lf = text.LineStart(1) - 1;
  return lf > 0 && text.ByteAt(lf - 1) == '\r';
}

bool LowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool UpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The abbreviation as the user types it: the typed bytes, then the rest in
// the case of the last letter typed; as listed when it does not begin with
// what was typed. Clients filter by letter case, and abbreviations are typed
// in any.
std::string AsTyped(const std::string &name, std::string_view typed) {
  if (typed.empty() || typed.size() > name.size()) return name;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(typed[i])) != std::toupper(static_cast<unsigned char>(name[i]))) {
      return name;
    }
  }
  const auto lastLetter = std::find_if(typed.rbegin(), typed.rend(), [](char c) { return LowerLetter(c) || UpperLetter(c); });
  const bool lower = lastLetter != typed.rend() && LowerLetter(*lastLetter);
  std::string shown(typed);
  for (size_t i = typed.size(); i < name.size(); ++i) {
    shown += lower ? static_cast<char>(std::tolower(static_cast<unsigned char>(name[i]))) : name[i];
  }
  return shown;
}

std::string AbbreviationPath(const Session &session) {
  const std::string &given = session.settings.abbreviationFile;
  const std::string root = session.index.folders().empty() ? "" : session.index.folders().front() + "/";
  if (given.empty()) return root.empty() ? "" : root + kDefaultAbbreviationFile;
  return given.starts_with("/") ? given : root + given;
}

}  // namespace

Result Completion(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  const Position at = ReadPosition(Field(params, "position"));
  OffsetIn(document, at);
  const json none = {{"isIncomplete", false}, {"items", json::array()}};
  const std::string path = AbbreviationPath(session);
  if (path.empty()) return none;
  std::string problem;
  if (!session.abbreviations.Load(session.library.host(), path, problem)) {
    session.TellOnce(LogType::Warning, problem);
    return none;
  }
  const std::string line = document.text().LineText(at.line);
  const uint32_t end = std::min<uint32_t>(at.character, static_cast<uint32_t>(line.size()));
  uint32_t start = end;
  while (start > 0 && static_cast<unsigned char>(line[start - 1]) >= kFirstWordByte) --start;
  const std::string rest = line.substr(end);
  const std::string_view typed = std::string_view(line).substr(start, end - start);
  const CodePage &page = document.codePage();
  const bool crlf = CrLfDocument(document);
  json items = json::array();
  for (const std::string &name : session.abbreviations.names()) {
    const std::optional<Expansion> expansion =
        session.abbreviations.Expand(session.library.host(), document.name(), name, rest);
    if (!expansion) continue;
    // An expansion that took the rest of the line in replaces it too.
    const uint32_t replacedEnd = expansion->tookRest ? static_cast<uint32_t>(line.size()) : end;
    const json range = RangeJson({{at.line, start}, {at.line, replacedEnd}});
    const std::string plain = Rendered(*expansion, page, false);
    const std::string shown = page.Decode(AsTyped(name, typed));
    const bool snippet = session.client.snippets;
    items.push_back({{"label", shown},
                     {"filterText", shown},
                     {"kind", kKindSnippet},
                     {"detail", plain.substr(0, plain.find_first_of("\r\n"))},
                     {"insertTextFormat", snippet ? kFormatSnippet : kFormatPlainText},
                     {"textEdit", {{"range", range},
                                   {"newText", WithLineEnds(snippet ? Rendered(*expansion, page, true) : plain, crlf)}}}});
  }
  return json{{"isIncomplete", false}, {"items", items}};
}

}  // namespace lsp
