// EditorApp: the terminal editor, the stand-in's face for people. It runs the
// start-up script, opens the files, and then plays FoxPro's event loop: each
// key goes to the library's event handler for the front window and, when the
// library leaves it, to the editor (typing, moving, undo, the command
// window...); mouse presses bring windows to the front and place the cursor;
// the idle routine gets a call at every clock tick; resizes change the screen
// size the library reads. Popups, prompt fields and close questions are shown
// as they are asked for, while the library waits.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "code_page.h"
#include "command_window.h"
#include "editor_context.h"
#include "editor_screen.h"
#include "editor_statements.h"
#include "find_dialogs.h"
#include "key_menu.h"
#include "line_end_keeper.h"
#include "script/session.h"
#include "sim/host.h"
#include "structure_check.h"
#include "terminal.h"
#include "ui.h"

namespace tui {

struct EditOptions {
  std::string startupScript;       // its name; empty: load the library and switch it on
  std::string startupText;         // the script, read by the caller
  std::optional<std::string> build;  // "DOS" or "WIN": overrides SET LIBRARY TO
  std::optional<int> codePage;       // none: 437 with the DOS build, 1252 with the Windows one
  std::vector<std::string> files;
  bool colour = true;  // program text in colours where the terminal has them
};

// The smallest terminal the editor works on.
inline constexpr int kMinColumns = 40;
inline constexpr int kMinRows = 12;

class EditorApp : public Ui {
 public:
  EditorApp(Terminal &terminal, EditOptions options);
  ~EditorApp() override;

  // Runs until the user quits; gives the exit status.
  int Run();

  // Ui
  void Show(const std::vector<Box> &boxes) override;
  InputEvent NextInput() override;
  void Tell(const std::string &note) override;
  int UsableRows() const override;
  int Columns() const override;

  // The line-end styles, for the crash copy.
  const LineEndKeeper &lineEnds() const { return lineEnds_; }

 private:
  void Start();
  void FeedStatement(const std::string &line, bool fromCommandWindow);
  void RunEditorStatement(const EditorStatement &statement, const std::string &where);
  // The code page chosen, or else the one of the build loaded.
  const CodePage *CurrentCodePage() const;
  void UseCodePage();
  void TakeTranscript(const std::string &statement, bool fromCommandWindow);
  // A line for the user: on the desktop, and on the status line for now.
  void Note(const std::string &line);
  void HandleEvent(const InputEvent &e);
  void PressKey(KeyCode key);
  // After a procedure list as full as the library's list is: how many the
  // whole text holds, on the status line.
  void TellWhatTheListLeftOut(WindowHandle w);
  void Paste(const std::string &text);
  void ApplyLeftKey(sim::EditorWindow &w, KeyCode key);
  void TurnPage(sim::EditorWindow &w, sim::LineNumber lineBefore, sim::LineNumber topBefore);
  bool DoAction(EditorAction action, sim::EditorWindow *w);
  EditorContext Context();
  void NextWindow();
  void Quit();
  void KeyMenu();
  // The key a menu row's command is bound to now.
  KeyCode BoundKey(const MenuKey &key);
  void Click(int row, int column);
  void Drag(int row, int column);
  void Wheel(int row, int column, int lines);
  void Resized();
  bool TooSmall() const;
  // The clock: ticks due since the last call; idle calls only when idle.
  void Tick(bool idle);
  int MsToNextTick() const;
  // Input typed ahead first, then the terminal until the next tick.
  InputEvent TakeInput();
  std::optional<KeyCode> KeyForLibrary(bool wait);
  // What the prefix key in hand waits for, for the status line; empty when none.
  std::string PrefixNote();
  void PollTerminal();
  void Paint();
  // The front window's structure findings, checked once its text has settled
  // (now: checked at once when out of date); null when none could be had.
  const std::vector<StructureFinding> *FindingsOf(const sim::EditorWindow &w, bool now);
  void CheckStructureWhenSettled();
  void GoToNextFinding(sim::EditorWindow &w);

  Terminal &terminal_;
  EditOptions options_;
  sim::Host host_;
  LineEndKeeper lineEnds_;
  EditorScreen screen_;
  std::ostringstream transcript_;
  std::unique_ptr<script::ScriptSession> session_;
  StatusInfo status_;
  std::deque<InputEvent> pending_;
  CommandWindow commandWindow_;
  std::chrono::steady_clock::time_point start_;
  uint64_t ticksGiven_ = 0;
  bool quit_ = false;
  bool autoIndent_ = true;
  bool overwrite_ = false;
  FindRequest lastFind_;
  // The run of typed characters the last key continued: one undo step.
  struct TypingRun {
    WindowHandle window;
    TextPos end;
  };
  std::optional<TypingRun> run_, previousRun_;
  // The key the library has in hand, and how many keys it read since.
  // The window a press in its text started a drag in; 0 when the button is up.
  WindowHandle dragging_ = 0;
  KeyCode keyInHand_ = 0;
  int keysRead_ = 0;
  bool fullProcedureList_ = false;  // the last popup held all the list can
  bool countingProcedures_ = false;  // its windows and popups are not painted
  // The prefix keys as bound now, with their hot-key row: read after every
  // statement, the only way they move.
  std::vector<std::pair<KeyCode, int>> prefixKeys_;
  void ReadPrefixKeys();
  struct CheckedStructure {
    // The text as checked: a window's handle may be used again after it closes.
    std::string fileName;
    uint64_t textState = 0;  // its undo state
    sim::ByteCount length = 0;
    std::vector<StructureFinding> findings;
    bool Of(const sim::EditorWindow &w) const {
      return textState == w.text().UndoState() && length == w.Length() && fileName == w.fileName();
    }
  };
  std::map<WindowHandle, CheckedStructure> structure_;
  std::chrono::steady_clock::time_point lastInput_;
};

}  // namespace tui
