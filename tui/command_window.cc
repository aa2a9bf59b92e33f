/*
 * Shows and hides the command window and runs statements from it. Toggle closes the window when it
 * is in front, brings it forward when it is behind another, and otherwise opens one. Close keeps
 * the text in keptText_, which the next opening puts back.
 */
#include "command_window.h"

#include <algorithm>
#include <cstdint>

#include "undo_step.h"

namespace tui {
namespace {

constexpr int kCommandWindowRows = 8;
constexpr char kLineEnd[] = "\r\n";

bool IsBlank(const std::string &line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

void CommandWindow::Toggle(sim::Host &host) {
  for (WindowHandle h : host.windows().Order()) {
    sim::EditorWindow *w = host.windows().Find(h);
    if (!w || w->kind() != sim::kCommandWindowKind) continue;
    if (h == host.windows().FrontHandle()) {
      Close(host, *w);
    } else {
      host.ActivateWindow(h);
    }
    return;
  }
  const WindowHandle h = host.OpenCommandWindow();
  sim::EditorWindow *w = host.windows().Find(h);
  if (!w) return;
  const int16_t columns = static_cast<int16_t>(host.machine().screenColumns());
  const int16_t rows = static_cast<int16_t>(host.machine().screenRows());
  // On an 80 by 25 screen: 40 columns by 8 rows, at column 40, row 17. A screen of 8 rows or fewer
  // keeps its top row free.
  const int16_t height = static_cast<int16_t>(std::min<int>(kCommandWindowRows, rows - 1));
  w->Resize(static_cast<int16_t>(columns / 2), height);
  w->Move(static_cast<int16_t>(columns - columns / 2), static_cast<int16_t>(rows - height));
  // What it held before is no edit the user could undo.
  sim::TextBuffer &t = w->mutableText();
  t.SetUndoRecording(false);
  t.Insert(0, keptText_);
  t.SetUndoRecording(true);
  w->MoveCursor(w->Length());
}

void CommandWindow::Close(sim::Host &host, sim::EditorWindow &w) {
  keptText_ = w.Text();
  host.CloseWindow(w.handle());
}

void CommandWindow::Execute(sim::EditorWindow &w, const std::function<void(const std::string &)> &run) {
  const sim::LineColumn at = w.LineColumnOf(w.cursor());
  const std::string statement = w.text().LineText(at.line);
  const sim::LineNumber last = w.text().LineCount() - 1;
  AsOneStep(w, [&] {
    w.MoveCursor(w.Length());
    // A statement on an earlier line is copied to the end; one on the last line just gets its line
    // end.
    if (at.line != last && !IsBlank(statement)) {
      const std::string lastText = w.text().LineText(last);
      w.InsertAtCursor((lastText.empty() ? "" : kLineEnd) + statement + kLineEnd);
    } else {
      w.InsertAtCursor(kLineEnd);
    }
  });
  // Run after the step is closed, so that edits the statement makes are not part of it.
  if (!IsBlank(statement)) run(statement);
}

}  // namespace tui
