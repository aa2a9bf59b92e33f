// Code actions on a selection: the library's line and case commands, each run
// on a scratch window holding the selected text, the result offered as an
// edit. Line commands take whole lines: those the selection touches (a
// selection ending at a line's start leaves that line out, as in the library).
#include <span>

#include "handlers.h"
#include "sim/key_code.h"

namespace lsp {

using nlohmann::json;

namespace {

constexpr const char *kActionKind = "refactor.rewrite";
constexpr KeyCode kBlockKey = 0x200B;       // Ctrl+K, then C, U or D
constexpr KeyCode kShiftRightKey = 0x2174;  // Ctrl+Right
constexpr KeyCode kShiftLeftKey = 0x2173;   // Ctrl+Left
constexpr KeyCode kUpperKey = 0x2015;       // Ctrl+U
constexpr KeyCode kLowerKey = 0x200C;       // Ctrl+L

struct Command {
  const char *title;
  bool lines;  // on whole lines, or on the selection's bytes
  KeyCode keys[2];
};

// One row per action, in the order the editor lists them.
constexpr Command kCommands[] = {
    {"Comment the lines (Ctrl+K C)", true, {kBlockKey, 'C'}},
    {"Uncomment the lines (Ctrl+K U)", true, {kBlockKey, 'U'}},
    {"Comment the lines and keep a copy (Ctrl+K D)", true, {kBlockKey, 'D'}},
    {"Shift the lines right (Ctrl+Right)", true, {kShiftRightKey}},
    {"Shift the lines left (Ctrl+Left)", true, {kShiftLeftKey}},
    {"Upper case (Ctrl+U)", false, {kUpperKey}},
    {"Lower case (Ctrl+L)", false, {kLowerKey}},
};

bool Wanted(const json &params) {
  if (!params.contains("context") || !params["context"].contains("only")) return true;
  for (const json &kind : params["context"]["only"]) {
    if (kind.is_string() && std::string_view(kActionKind).starts_with(kind.get<std::string>())) return true;
  }
  return false;
}

// What the command makes of text, all of it selected in a window named
// windowName.
std::string Run(sim::Host &host, const std::string &windowName, const std::string &text, const Command &command) {
  const WindowHandle w = host.OpenWindow(windowName, text);
  sim::EditorWindow *window = host.Window(w);
  window->Select(0, window->Length());
  const size_t count = command.keys[1] ? 2 : 1;
  host.PressKeys(std::span<const KeyCode>(command.keys, count));
  std::string result = host.Window(w)->Text();
  host.CloseWindow(w);
  return result;
}

}  // namespace

Result CodeActions(Session &session, const json &params) {
  Document &document = session.DocumentOf(params);
  Range range = ReadRange(Field(params, "range"));
  TextPos from = OffsetIn(document, range.start);
  TextPos to = OffsetIn(document, range.end);
  if (to < from) std::swap(from, to);
  json actions = json::array();
  AddShortFormFixes(session, document, range, params, actions);
  if (from == to || !Wanted(params)) return actions;
  const sim::TextBuffer &text = document.text();
  const Position start = document.PositionOf(from);
  const Position end = document.PositionOf(to);
  // The lines: up to the one the selection ends in, unless it ends at its start.
  const uint32_t lastLine = end.character == 0 && end.line > start.line ? end.line - 1 : end.line;
  const TextPos linesFrom = text.LineStart(start.line);
  const TextPos linesTo = text.LineStart(lastLine + 1);
  const std::string lines = text.Copy(linesFrom, linesTo - linesFrom);
  // The library leaves the line the selection ends in: a last line without a
  // line end gets one for the run.
  const bool ended = lines.ends_with('\n');
  const std::string selected = text.Copy(from, to - from);
  session.library.Configure(session.IndentOptionsFor(document));
  for (const Command &command : kCommands) {
    const std::string &before = command.lines ? lines : selected;
    std::string after = Run(session.library.host(), document.name(), command.lines && !ended ? before + "\r\n" : before,
                            command);
    if (command.lines && !ended && after.ends_with("\r\n")) after.resize(after.size() - 2);
    if (after == before) continue;
    const Range replaced = command.lines ? Range{document.PositionOf(linesFrom), document.PositionOf(linesTo)}
                                         : Range{start, end};
    actions.push_back({{"title", command.title},
                       {"kind", kActionKind},
                       {"edit", {{"changes", {{document.uri(), json::array({TextEditJson(document, replaced, after)})}}}}}});
  }
  return actions;
}

}  // namespace lsp
