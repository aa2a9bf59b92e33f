// Code actions on a selection: the library's line and case commands, each run
// on a scratch window holding the selected text, the result offered as the
// edits of only the bytes the command changed (an action whose edits would
// send back a character the code page lacks is disabled, with the reason).
// Line commands take whole lines: those the selection touches (a selection
// ending at a line's start leaves that line out, as in the library).
#include <span>

#include "byte_edits.h"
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

// Whether an edit would replace or write a '?' that may stand for a character
// of the editor's the code page lacks.
bool SendsBackUnmapped(const Document &document, std::string_view replaced, std::string_view bytes) {
  constexpr char kUnmapped = '?';
  return document.heldUnmapped() &&
         (replaced.find(kUnmapped) != std::string_view::npos || bytes.find(kUnmapped) != std::string_view::npos);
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
    const TextPos base = command.lines ? linesFrom : from;
    json action = {{"title", command.title}, {"kind", kActionKind}};
    json edits = json::array();
    std::string refusal;
    for (const ByteEdit &edit : ByteEdits(before, after)) {
      const Position editStart = document.PositionOf(base + edit.from);
      if (SendsBackUnmapped(document, std::string_view(before).substr(edit.from, edit.to - edit.from), edit.bytes)) {
        const std::string page = std::to_string(document.codePage().number());
        refusal = "line " + std::to_string(editStart.line + 1) + " holds a character that code page " + page +
                  " lacks (held as '?'): read the file as cp" + page;
        break;
      }
      edits.push_back(TextEditJson(document, {editStart, document.PositionOf(base + edit.to)}, edit.bytes));
    }
    if (!refusal.empty()) {
      // A client that cannot show why gets no action it cannot take.
      if (!session.client.disabledActions) continue;
      action["disabled"] = {{"reason", refusal}};
    } else {
      action["edit"] = {{"changes", {{document.uri(), std::move(edits)}}}};
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace lsp
