/*
 * Loads an abbreviation file into the hosted library through VORKCALL and finds out what an
 * abbreviation expands to by letting the library expand it in a temporary editor window. Load also
 * scans the file's bytes itself for the names, and it empties the cached expansions whenever it
 * loads afresh. Expand reads the result back from the window's text and cursor, with numbered
 * markers standing where prompts were answered.
 */
#include "abbreviations.h"

#include <cstdio>
#include <set>

#include "os/file_info.h"
#include "sim/fox_value.h"
#include "script/prompt.h"

namespace lsp {

namespace {

constexpr KeyCode kExpandKey = 0x2014;  // Ctrl+T, the library's default binding
constexpr int32_t kCallLoadAbbreviations = 2;
constexpr int32_t kCallPromptStatement = 42;
// The link to the file in the scratch folder, and the prompt statement the
// stand-in's prompt procedure answers.
constexpr const char *kLinkName = "VORKLSP.EXP";
constexpr const char *kPromptStatement = "DO VORKASK WITH 0,";
constexpr std::string_view kHeaderPrefix = "HDR";
constexpr char kEntryMark = '~';
constexpr size_t kShortestName = 3;
constexpr size_t kLongestName = 4;
constexpr unsigned char kFirstNameByte = 0x41;
constexpr size_t kMaxTableBytes = 65535;

// A "~" begins an entry, so no listed abbreviation holds one.
bool NameByte(char c) {
  // Unsigned, so that bytes above 0x7F pass the lower bound even where char is signed.
  const auto u = static_cast<unsigned char>(c);
  return u >= kFirstNameByte && !(c >= 'a' && c <= 'z') && c != kEntryMark;
}

// The abbreviations the file lists: "~", 3 or 4 name bytes, a space.
std::vector<std::string> ListedNames(std::string_view bytes) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (size_t at = bytes.find(kEntryMark); at != std::string_view::npos; at = bytes.find(kEntryMark, at + 1)) {
    // "~ABC " gives length 3 and is listed; "~ABCDE " stops at length 5 and is dropped. In
    // "~AB~CDE " the second mark ends the first run and starts its own, so only CDE is listed.
    size_t end = at + 1;
    while (end < bytes.size() && end - at - 1 < kLongestName + 1 && NameByte(bytes[end])) ++end;
    const size_t length = end - at - 1;
    if (length < kShortestName || length > kLongestName || end >= bytes.size() || bytes[end] != ' ') continue;
    std::string name(bytes.substr(at + 1, length));
    // A repeated name is listed once, at its first place in the file.
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

bool Abbreviations::Load(sim::Host &host, const std::string &path, std::string &problem) {
  const sim::ReadResult read = sim::ReadUserFile(path, kMaxTableBytes);
  if (path == path_ && read.ok() && read.stamp == stamp_) return true;
  // Cleared before anything can fail: a failed load leaves no names or expansions of the earlier
  // file, and the next call does not take the early return for that file.
  path_.clear();
  names_.clear();
  plain_.clear();
  if (!read.ok()) {
    problem = "the abbreviation file '" + path + "' does not load: " + read.reason;
    return false;
  }
  os::RemoveFile(kLinkName);
  if (!os::MakeLink(path, kLinkName)) {
    problem = "the abbreviation file '" + path + "' cannot be linked for the library";
    return false;
  }
  const sim::CallResult loaded =
      host.Call("VORKCALL", {sim::FoxValue::Int(kCallLoadAbbreviations), sim::FoxValue::Text(kLinkName)});
  if (!loaded.value || loaded.value->text.empty()) {
    problem = "the library does not load the abbreviation file '" + path + "' (1 to 65,535 bytes)";
    return false;
  }
  host.Call("VORKCALL", {sim::FoxValue::Int(kCallPromptStatement), sim::FoxValue::Text(kPromptStatement)});
  path_ = path;
  stamp_ = read.stamp;
  names_ = ListedNames(read.bytes);
  return true;
}

std::optional<Expansion> Abbreviations::Expand(sim::Host &host, const std::string &windowName,
                                               const std::string &name, const std::string &rest) {
  // The cache is keyed by name alone, so an expansion made with text after the name must not enter
  // it.
  const bool cached = !name.starts_with(kHeaderPrefix) && rest.empty();
  if (cached) {
    if (const auto cached = plain_.find(name); cached != plain_.end()) return cached->second;
  }
  Expansion expansion;
  // The executor holds a reference to the local expansion, so it must be taken off before this
  // function returns. The first prompt gets marker number 1, as it is stored before the count is
  // read.
  host.SetStatementExecutor(script::MakeStatementExecutor(
      host,
      [&expansion](const script::PromptRequest &request) {
        expansion.prompts.push_back(request.prompt);
        return script::PromptAnswer{kMarkerStart + std::to_string(expansion.prompts.size()) + kMarkerEnd};
      },
      nullptr));
  const std::string line = name + rest + "\r\n";
  const WindowHandle w = host.OpenWindow(windowName, line);
  host.Window(w)->MoveCursor(static_cast<TextPos>(name.size()));
  host.PressKey(kExpandKey);
  host.SetStatementExecutor(nullptr);
  const sim::EditorWindow *window = host.Window(w);
  std::optional<Expansion> result;
  std::string text = window->Text();
  // Expanded: the line holds something else than the abbreviation.
  if (text != line && text.ends_with("\r\n")) {
    text.resize(text.size() - 2);
    // With rest " x", a line ending in " x" has it cut off again; any other ending means the
    // expansion used it up.
    expansion.tookRest = !text.ends_with(rest);
    if (!expansion.tookRest) text.resize(text.size() - rest.size());
    // The cursor may have stood in the part just cut off.
    expansion.cursor = std::min<size_t>(window->cursor(), text.size());
    expansion.text = std::move(text);
    result = std::move(expansion);
  }
  host.CloseWindow(w);
  // A name that did not expand is remembered too, as an empty result.
  if (cached) plain_[name] = result;
  return result;
}

}  // namespace lsp
