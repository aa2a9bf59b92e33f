/*
 * Reads the fields of request params, keeps the state the request handlers share, and carries open
 * documents over when the settings change their code page or library. Start reads the settings and
 * starts the library they name; ChangeSettings later compares the new ones with a copy of the old
 * to decide what must be made again. A bad param leaves as an RpcError, while trouble the session
 * can live with goes to the log or the user. Documents point at code pages kept in a map, and are
 * made anew whenever the build is switched.
 */
#include "session.h"

#include "message_stream.h"
#include "rpc_error.h"
#include "uri.h"

namespace lsp {

using nlohmann::json;

// The result points into the object passed in, so that object must outlive it. The key is checked
// first because the const operator[] of nlohmann::json must not be given a missing key.
const json &Field(const json &object, const char *name) {
  if (!object.is_object() || !object.contains(name)) {
    throw RpcError(kInvalidParams, std::string("missing \"") + name + "\"");
  }
  return object[name];
}

namespace {
uint32_t ReadIndex(const json &position, const char *name) {
  const json &value = Field(position, name);
  if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX) {
    throw RpcError(kInvalidParams, std::string("\"") + name + "\" is not a line or character number");
  }
  return value.get<uint32_t>();
}
}  // namespace

Position ReadPosition(const json &value) { return {ReadIndex(value, "line"), ReadIndex(value, "character")}; }

Range ReadRange(const json &value) { return {ReadPosition(Field(value, "start")), ReadPosition(Field(value, "end"))}; }

TextPos OffsetIn(const Document &document, Position position) {
  const std::optional<TextPos> offset = document.Offset(position);
  if (!offset) {
    throw RpcError(kInvalidParams, "line " + std::to_string(position.line) + " is past the end of " +
                                       document.uri() + " (" + std::to_string(document.text().LineCount()) +
                                       " lines)");
  }
  return *offset;
}

void Session::ReadSettingsTold(const json &vork, Settings &into) {
  std::vector<std::string> problems;
  ReadSettings(vork, into, problems);
  for (const std::string &problem : problems) log(LogType::Warning, problem);
}

void Session::Start(const json &vork) {
  ReadSettingsTold(vork, settings);
  // Called for its check alone: a code page the system lacks throws here, before the library is
  // started.
  CodePageInUse();
  std::string error;
  if (!library.Start(settings.deliverable(), error)) throw RpcError(kInternalError, error);
  library.SetHeaderLines(settings);
}

void Session::ChangeSettings(const json &vork) {
  const Settings before = settings;
  ReadSettingsTold(vork, settings);
  // The build is settled before the code page, because SwitchBuild may put the old build back and
  // an unset code page follows the build.
  if (settings.build != before.build) SwitchBuild(before.build);
  const CodePage *page = nullptr;
  try {
    page = &CodePageInUse();
  } catch (const RpcError &e) {
    log(LogType::Error, e.what());
    settings.codePage = before.codePage;
    page = &CodePageInUse();
  }
  // The editor's text stays as it is: each document's bytes follow the new code page.
  for (auto &[uri, document] : documents) {
    // Comparing addresses is enough, as CodePageInUse gives one object for each page number.
    if (&document->codePage() == page) continue;
    // The bytes must be decoded while the document still has its old page; after SetCodePage they
    // would be read by the wrong table.
    const std::string text = document->codePage().Decode(document->text().Text());
    size_t unmapped = 0;
    document->SetCodePage(*page);
    document->Assign(page->Encode(text, &unmapped));
    document->SetHeldUnmapped(unmapped > 0);
  }
  library.SetHeaderLines(settings);
  // The diagnostics may be switched, the outline made by another build.
  for (const auto &entry : documents) diagnosticsDue.insert(entry.first);
}

// Copies out what each document needs to be made again, as every Document is destroyed here. A
// reference to one taken before the call is dead after it. The page pointers stay good, since
// codePages is not touched.
void Session::SwitchBuild(Build previous) {
  struct Held {
    std::string uri, name, bytes;
    int version;
    const CodePage *page;
  };
  std::vector<Held> held;
  for (const auto &[uri, document] : documents) {
    held.push_back({uri, document->name(), document->text().Text(), document->version(), &document->codePage()});
  }
  documents.clear();
  abbreviations = {};  // the new library has no table yet
  std::string error;
  if (!library.Start(settings.deliverable(), error)) {
    log(LogType::Error, error + ": the build stays as it was");
    settings.build = previous;
    // settings.build is already the previous one, so deliverable() now names the old library.
    if (!library.Start(settings.deliverable(), error)) throw RpcError(kInternalError, error);
  }
  for (const Held &h : held) {
    documents[h.uri] = std::make_unique<Document>(library.host(), h.uri, h.name, h.bytes, h.version, *h.page);
  }
}

// Pages are made on first use and never removed here. Documents hold pointers to them, which works
// because std::map does not move its elements when others are added. A page that cannot be made
// leaves no entry, so the next call tries again.
const CodePage &Session::CodePageInUse() {
  const int number = settings.CodePageNumber();
  if (const auto made = codePages.find(number); made != codePages.end()) return made->second;
  std::string error;
  std::optional<CodePage> page = CodePage::Make(number, error);
  if (!page) throw RpcError(kInternalError, error);
  return codePages.emplace(number, std::move(*page)).first->second;
}

WorkspaceIndex::Logger Session::IndexLogger() {
  return [this](const std::string &message) { log(LogType::Warning, message); };
}

WorkspaceIndex &Session::ScannedIndex() {
  index.Scan(library.host(), IndexLogger());
  if (!client.watcherRegistration) index.RefreshChanged(library.host(), IndexLogger());
  return index;
}

void Session::RefreshIndexedFile(const std::string &path) {
  if (index.scanned()) index.Refresh(library.host(), path, IndexLogger());
}

bool Session::IndexNewFiles() { return index.FindNewFiles(library.host(), IndexLogger()); }

void Session::TellOnce(LogType type, const std::string &message) {
  // The whole text is the key, so the same trouble with another path in it is told separately. The
  // log and the shown messages have sets of their own.
  if (told_.insert(message).second) log(type, message);
}

void Session::ShowOnce(LogType type, const std::string &message) {
  if (shown_.insert(message).second) show(type, message);
}

drive::ReindentOptions Session::IndentOptionsFor(const Document &document) {
  drive::IndentSettings config;
  const std::optional<std::string> path = PathOfUri(document.uri());
  if (readConfig && path) {
    std::string problem;
    config = readConfig(*path, problem);
    if (!problem.empty()) {
      TellOnce(LogType::Warning, problem + ": the editor's settings and the defaults apply");
      // The reader may have filled some fields before it met the problem, so they are dropped.
      config = {};
    }
  }
  return config.OverlaidBy(settings.indent).ToOptions(settings.deliverable());
}

// The outline is kept in the document, and the reference lasts no longer than that outline does.
const sim::StructureOutline &Session::OutlineOf(Document &document) {
  if (!document.outline()) document.SetOutline(library.Outline(document.text().Text()));
  return *document.outline();
}

namespace {

std::string Megabytes(size_t bytes) {
  constexpr size_t kMegabyte = size_t{1} << 20;
  // Half a megabyte is added so the division rounds to the nearest: 1572864 bytes give "2 MB",
  // 1500000 give "1 MB".
  return std::to_string((bytes + kMegabyte / 2) / kMegabyte) + " MB";
}

std::string TooLargeText(size_t bytes) {
  return "too large to serve: " + Megabytes(bytes) + ", limit " + Megabytes(kMaxBodyBytes);
}

// The string value of the first "name" key in a JSON text that may be cut
// short; none when it is not there whole.
std::optional<std::string> StringAfterKey(std::string_view text, std::string_view name) {
  // Searches the raw text, since a JSON text cut short cannot be parsed whole. A match not
  // followed by a colon and a string, such as "uri" standing as a value, is passed over and the
  // search goes on.
  const std::string key = "\"" + std::string(name) + "\"";
  for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    size_t i = text.find_first_not_of(" \t\r\n", at + key.size());
    if (i == std::string_view::npos || text[i] != ':') continue;
    i = text.find_first_not_of(" \t\r\n", i + 1);
    if (i == std::string_view::npos || text[i] != '"') continue;
    for (size_t end = i + 1; end < text.size(); ++end) {
      // A backslash takes the next character with it, so an escaped quote does not end the string.
      if (text[end] == '\\') ++end;
      else if (text[end] == '"') {
        // The slice holds both quotes and is parsed alone to undo its escapes. With exceptions
        // off, a bad one gives no string, and the next match is tried.
        const json value = json::parse(text.substr(i, end - i + 1), nullptr, false);
        if (value.is_string()) return value.get<std::string>();
        break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

Document &Session::DocumentOf(const json &params) {
  const json &uri = Field(Field(params, "textDocument"), "uri");
  if (!uri.is_string()) throw RpcError(kInvalidParams, "\"uri\" is not a string");
  const auto found = documents.find(uri.get<std::string>());
  if (found != documents.end()) return *found->second;
  if (const auto large = tooLarge.find(uri.get<std::string>()); large != tooLarge.end()) {
    throw RpcError(kInvalidParams, uri.get<std::string>() + " is " + TooLargeText(large->second));
  }
  throw RpcError(kInvalidParams, "no open document " + uri.get<std::string>());
}

void Session::RefuseTooLarge(std::string_view head, std::string_view tail, size_t length) {
  // The head is searched before the tail, each key on its own, so the method may come from one and
  // the URI from the other. A key found in neither leads to the general message below.
  std::optional<std::string> method = StringAfterKey(head, "method");
  if (!method) method = StringAfterKey(tail, "method");
  std::optional<std::string> uri = StringAfterKey(head, "uri");
  if (!uri) uri = StringAfterKey(tail, "uri");
  if (uri && (method == "textDocument/didOpen" || method == "textDocument/didChange")) {
    // A change not taken leaves the server's copy behind the editor's.
    documents.erase(*uri);
    tooLarge[*uri] = length;
    show(LogType::Error, BaseName(*uri) + " is " + TooLargeText(length));
    return;
  }
  show(LogType::Error, "a message from the editor was " + TooLargeText(length));
}

json PositionJson(Position position) { return {{"line", position.line}, {"character", position.character}}; }

json RangeJson(Range range) { return {{"start", PositionJson(range.start)}, {"end", PositionJson(range.end)}}; }

json TextEditJson(const Document &document, Range range, std::string_view bytes) {
  return {{"range", RangeJson(range)}, {"newText", document.codePage().Decode(bytes)}};
}

}  // namespace lsp
