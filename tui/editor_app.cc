/*
 * Runs the editor: it paints, waits for input no longer than the next clock tick, and gives a key
 * first to the library through the host, applying it itself only when the library leaves it. Run
 * calls Start once and then loops. While the library or a dialog waits for an answer, control
 * comes back in through the callbacks set in Start, and a nested loop of Show and NextInput runs
 * inside the outer HandleEvent. Both loops share the queue pending_, the status line and the tick
 * count, so input keeps its order and the clock runs on.
 */
#include "editor_app.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <variant>
#include <iterator>
#include <sstream>
#include <utility>

#include "close_window.h"
#include "crash_copy.h"
#include "crash_folder.h"
#include "dialogs.h"
#include "drive/procedure_scan.h"
#include "find_action.h"
#include "go_to_line.h"
#include "help_screen.h"
#include "open_file.h"
#include "popup_menu.h"
#include "quit_editor.h"
#include "replace_action.h"
#include "save_as.h"
#include "save_window.h"
#include "sim/editor_keys.h"
#include "sim/key_code.h"
#include "sim/key_labels.h"
#include "script/statement.h"
#include "undo_step.h"
#include "window_refit.h"

namespace tui {
namespace {

constexpr int kStatusRows = 1;
constexpr uint64_t kTicksPerTenSeconds = 182;  // 18.2 a second
constexpr uint64_t kMsPerTenSeconds = 10'000;
// Most idle calls made in one go after a long wait; ticks beyond it only move the clock.
constexpr uint32_t kMaxIdleCatchUp = 64;
// Polling stops at this many queued events; further input stays with the terminal until the queue
// has room.
constexpr size_t kMaxPendingInput = 256;
// About one tick: 1000 ms / 18.2 is 54.9.
constexpr int kMaxTickWaitMs = 55;
// Lines one notch of the mouse wheel scrolls.
constexpr int kWheelLines = 3;

// The crash hooks take no arguments, so they find the app through this pointer. It holds one app,
// the last one constructed.
EditorApp *gCrashApp = nullptr;
void WriteCrashCopiesOfApp() {
  if (gCrashApp) WriteCrashCopies(gCrashApp->lineEnds());
}
void ReportCrashCopies() {
  const std::string_view report = CrashReport();
  // A plain write, as stdio is not async-signal-safe. Its result is dropped because nothing more
  // could be done about a failure.
  ssize_t ignored = write(STDERR_FILENO, report.data(), report.size());
  (void)ignored;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  // Without the cast, characters above 127 could be negative, for which toupper is undefined.
  for (char &c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// For the euro sign and page 437 this gives "not stored: U+20AC is not in code page 437". The
// number has at least four hex digits, and more when the character needs them.
std::string UnstorableNote(char32_t c, const CodePage *page) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  const std::string where = page ? "code page " + std::to_string(page->number()) : std::string("the text");
  return std::string("not stored: ") + code + " is not in " + where;
}

std::string Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

EditorApp::EditorApp(Terminal &terminal, EditOptions options)
    : terminal_(terminal), options_(std::move(options)), screen_(host_),
      start_(std::chrono::steady_clock::now()) {
  gCrashApp = this;
  screen_.StartColours(options_.colour);
  // The folder must have its name before the hooks are set, because a crash from then on uses it
  // and the environment is not to be read in a signal handler.
  NameCrashFolder();
  Terminal::SetCrashHooks(WriteCrashCopiesOfApp, ReportCrashCopies);
}

EditorApp::~EditorApp() {
  // The hooks are taken away first: the members they read, such as the line ends, are destroyed
  // once this body is done.
  Terminal::SetCrashHooks(nullptr, nullptr);
  gCrashApp = nullptr;
}

EditorContext EditorApp::Context() {
  return {host_, *this, status_.message, [this](const std::string &line) { Note(line); }};
}

// Never below 1, even on a terminal with no row to spare beside the status line.
int EditorApp::UsableRows() const { return std::max(1, terminal_.rows() - kStatusRows); }
int EditorApp::Columns() const { return terminal_.columns(); }
bool EditorApp::TooSmall() const { return terminal_.columns() < kMinColumns || terminal_.rows() < kMinRows; }

void EditorApp::Resized() {
  // The old size comes from the machine, which still holds it; the terminal already reports the
  // new one.
  const ScreenSize before{host_.machine().screenColumns(), host_.machine().screenRows()};
  const ScreenSize after{std::max(1, terminal_.columns()), UsableRows()};
  host_.machine().SetScreenSize(static_cast<uint16_t>(after.columns), static_cast<uint16_t>(after.rows));
  // With the size unchanged the windows stay exactly where they are.
  if (before.columns == after.columns && before.rows == after.rows) return;
  screen_.RepaintAll();
  for (WindowHandle h : host_.windows().Order()) {
    sim::EditorWindow *w = host_.windows().Find(h);
    if (!w) continue;
    const sim::WindowGeometry g = Refit(w->geometry(), before, after);
    w->Move(g.left, g.top);
    w->Resize(g.width, g.height);
    if (h == host_.windows().FrontHandle()) w->KeepCursorVisible();
  }
}

// ---- start ---------------------------------------------------------------------

void EditorApp::Start() {
  // Screen size, code page, clock and file codec come before the statements at the end, which may
  // already load the library and open files.
  Resized();
  UseCodePage();
  host_.machine().UseSystemClock();
  host_.SetFileCodec(lineEnds_.Codec());
  script::ScriptOptions scriptOptions;
  // An answer is always given, even for Esc, which the script sees by the key in it.
  scriptOptions.prompt = [this](const script::PromptRequest &request) -> std::optional<script::PromptAnswer> {
    return AskPromptField(*this, request.prompt);
  };
  // The session writes its output to transcript_, which TakeTranscript empties after each
  // statement. The session must exist before the chooser below is set, or its own would replace
  // that one.
  session_ = std::make_unique<script::ScriptSession>(host_, transcript_, std::move(scriptOptions));
  // The session plugged in its own chooser; a person chooses here.
  host_.SetPopupChooser([this](const sim::Popup &p, ItemId lastChoice) -> std::optional<size_t> {
    std::vector<std::string> items;
    for (const sim::PopupItem &item : p.items) items.push_back(item.prompt);
    // The library is still running here, so a full list is only remembered; PressKey counts the
    // procedures once the library has returned.
    if (items.size() >= drive::kProcedureListCapacity) fullProcedureList_ = true;
    const int last = p.IndexOf(lastChoice);
    int row = p.row, column = p.column;
    // A popup without a place of its own opens one row below and two columns right of the front
    // window's corner, or at row 1, column 0 without a window.
    if (!p.placed) {
      const sim::EditorWindow *front = host_.windows().Front();
      row = front ? front->geometry().top + 1 : 1;
      column = front ? front->geometry().left + 2 : 0;
    }
    // The menu stands in for the library's popup while it is open, so the popup itself is not
    // drawn as well.
    screen_.SetHiddenPopup(p.id);
    const std::optional<size_t> chosen =
        RunPopupMenu(*this, PopupMenu(std::move(items), last < 0 ? 0 : static_cast<size_t>(last), row, column));
    screen_.SetHiddenPopup(std::nullopt);
    return chosen;
  });
  host_.SetCloseConfirmer([this](const sim::EditorWindow &w) { return AskSaveChanges(*this, w.Title()); });
  host_.SetChangedFileConfirmer([this](const sim::EditorWindow &w) { return AskSaveOverChange(*this, w.Title()); });
  host_.SetReadOnlyFileConfirmer([this](const std::string &name) { return AskSaveOverReadOnly(*this, name); });
  host_.SetNoticeObserver([this](const std::string &line) { Note(line); });
  host_.SetKeySource([this](bool wait) { return KeyForLibrary(wait); });
  host_.SetPopupObserver([this](PopupId, int16_t selector) {
    // The library has not returned when its popup appears, so the main loop cannot paint it.
    // Nothing is painted while TellWhatTheListLeftOut counts procedures.
    if (selector == sim::kPopupShow && !countingProcedures_) Paint();
  });

  if (!options_.startupScript.empty()) {
    std::istringstream in(options_.startupText);
    std::string line;
    while (std::getline(in, line)) {
      // getline splits at LF only, so a script with CR LF line ends would leave a CR on each
      // statement.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      script::ScriptStatement statement;
      std::string ignored;
      // A build given in the options wins over the one the script names. A line that does not
      // parse is passed on unchanged, and FeedStatement deals with it.
      if (options_.build && script::ParseStatement(line, &statement, &ignored) &&
          statement.kind == script::StatementKind::SetLibrary) {
        line = "SET LIBRARY TO " + *options_.build;
      }
      FeedStatement(line, false);
    }
    script::ScriptError error;
    if (!session_->Finish(&error)) Note(options_.startupScript + ": " + error.message);
  } else {
    // Without a startup script these two statements take its place, with the DOS build unless
    // another was given.
    FeedStatement("SET LIBRARY TO " + options_.build.value_or("DOS"), false);
    FeedStatement("= VORKON()", false);
  }
  for (const std::string &file : options_.files) {
    std::string error;
    // A file that cannot be opened leaves a note, and the files after it are still tried.
    if (!host_.ModifyCommand(file, &error)) Note(error);
  }
  if (host_.windows().Count() == 0) commandWindow_.Toggle(host_);
}

// Runs one statement, from the startup script or the command window. The editor's own statements
// are tried first and never reach the script session; anything else is fed to it, and its output
// and error go to the desktop and the status line.
void EditorApp::FeedStatement(const std::string &line, bool fromCommandWindow) {
  // Gives a prefix such as "NAME:12: " for a script's line, and nothing for the command window,
  // where a line number would not help.
  auto where = [&](size_t lineNumber) {
    return fromCommandWindow ? std::string() : options_.startupScript + ":" + std::to_string(lineNumber) + ": ";
  };
  // Inside a file block the line is content of that file, even if it reads like an editor
  // statement.
  if (!session_->insideFileBlock()) {
    if (const std::optional<EditorStatement> statement = ParseEditorStatement(line)) {
      // The session has not been fed this line yet, so its number is one more than the lines
      // counted so far.
      RunEditorStatement(*statement, where(session_->lineNumber() + 1));
      // Counted as a line of the script, so later errors name the right line.
      script::ScriptError ignored;
      session_->Feed("", &ignored);
      return;
    }
  }
  script::ScriptError error;
  const bool ok = session_->Feed(line, &error);
  // The output is taken before the error is noted, so that the error is what stays in the status
  // line.
  TakeTranscript(line, fromCommandWindow);
  if (!ok) Note("Error: " + where(error.line) + error.message);
  // The statement may have loaded another library or moved its hot keys, so what depends on either
  // is worked out again.
  UseCodePage();
  ReadPrefixKeys();
}

void EditorApp::RunEditorStatement(const EditorStatement &statement, const std::string &where) {
  if (const auto *error = std::get_if<EditorStatementError>(&statement)) {
    Note("Error: " + where + error->message);
  } else if (const auto *page = std::get_if<SetCodePage>(&statement)) {
    // Kept in the options, where it overrides the page CurrentCodePage would choose by the library
    // loaded.
    options_.codePage = page->number;
    UseCodePage();
  } else if (const auto *indent = std::get_if<SetAutoIndent>(&statement)) {
    autoIndent_ = indent->on;
  } else if (std::holds_alternative<QuitEditor>(statement)) {
    Quit();
  }
}

const CodePage *EditorApp::CurrentCodePage() const {
  constexpr int kDosCodePage = 437, kWindowsCodePage = 1252;
  const bool windows = host_.libraryLoaded() && host_.libraryKind() == sim::ModuleKind::Win;
  // A page set by statement or option comes first; otherwise it is 1252 with a Windows library,
  // and 437 with a DOS one or none.
  return CodePage::Find(options_.codePage.value_or(windows ? kWindowsCodePage : kDosCodePage));
}

void EditorApp::UseCodePage() {
  const CodePage *page = CurrentCodePage();
  // Terminal and screen must agree on the page, or a typed character would be shown as another
  // one.
  terminal_.SetCodePage(page);
  screen_.SetCodePage(page);
}

void EditorApp::Note(const std::string &line) {
  screen_.AddOutput(line);
  // The windows mostly cover the desktop: the status line shows it until the next key.
  status_.message = line;
}

void EditorApp::TakeTranscript(const std::string &statement, bool fromCommandWindow) {
  const std::string out = transcript_.str();
  // Emptied at once, so the next statement's output is not mixed with this one's.
  transcript_.str("");
  std::string lastLine;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    // A last line without a line end still counts.
    if (end == std::string::npos) end = out.size();
    lastLine = out.substr(start, end - start);
    screen_.AddOutput(lastLine);
    start = end + 1;
  }
  const std::string upper = Upper(Trimmed(statement));
  if (!fromCommandWindow || lastLine.empty()) return;
  // The result of something like "? VORKCALL(5)" goes to its own place in the status, which
  // HandleEvent does not clear as it does the message.
  if (upper.starts_with("?") && upper.find("VORKCALL") != std::string::npos) {
    status_.lastResult = lastLine;
  } else {
    status_.message = lastLine;
  }
}

// ---- the loop ------------------------------------------------------------------

int EditorApp::Run() {
  Start();
  while (!quit_) {
    if (TooSmall()) {
      screen_.PaintTooSmall(kMinColumns, kMinRows);
      // Read straight from the terminal: events already queued in pending_ wait until the screen
      // is large enough. Of what is read here only a resize and the quit key count.
      const InputEvent e = terminal_.Read(MsToNextTick());
      Tick(false);
      if (e.kind == InputKind::Resize) Resized();
      if (e.kind == InputKind::Key && ActionOfKey(e.key) == EditorAction::Quit) Quit();
      continue;
    }
    if (sim::EditorWindow *front = host_.windows().Front()) front->KeepCursorVisible();
    Paint();
    const InputEvent e = TakeInput();
    // No input came before the next tick. This is the one place where ticks are given as idle
    // time.
    if (e.kind == InputKind::Nothing) {
      Tick(true);
      CheckStructureWhenSettled();
      continue;
    }
    // The clock is brought up to date before the event is handled, since PressKey stamps its event
    // with the machine's ticks.
    Tick(false);
    lastInput_ = std::chrono::steady_clock::now();
    HandleEvent(e);
  }
  return 0;
}

void EditorApp::Paint() { Show({}); }

void EditorApp::Show(const std::vector<Box> &boxes) {
  if (TooSmall()) {
    screen_.PaintTooSmall(kMinColumns, kMinRows);
    return;
  }
  status_.enhancementsOn = host_.eventHandlerInstalled();
  status_.overwrite = overwrite_;
  status_.finding.clear();
  if (const sim::EditorWindow *w = host_.windows().Front()) {
    // Only findings already stored are shown, and only while they fit the text. No check is
    // started here, as painting happens far too often for one.
    const auto checked = structure_.find(w->handle());
    if (checked != structure_.end() && checked->second.Of(*w)) {
      const uint32_t line = w->LineColumnOf(w->cursor()).line;
      if (const StructureFinding *f = NextFinding(checked->second.findings, line, false)) status_.finding = f->message;
    }
  }
  screen_.Paint(status_, boxes);
}

// The read used by whatever waits for an answer. It does not return on a mere timeout. A resize is
// applied and then still returned, so the caller can lay itself out again.
InputEvent EditorApp::NextInput() {
  for (;;) {
    const InputEvent e = TakeInput();
    // While something waits for an answer the clock runs on, without idle calls.
    Tick(false);
    if (e.kind == InputKind::Nothing) continue;
    if (e.kind == InputKind::Resize) Resized();
    // A question the screen is too small to show takes no answer unseen.
    if (TooSmall()) {
      screen_.PaintTooSmall(kMinColumns, kMinRows);
      continue;
    }
    // No dialog takes it, but it must not go unnoticed: the note shows as
    // the caller shows the screen again.
    if (e.kind == InputKind::Unstorable) Tell(UnstorableNote(e.character, CurrentCodePage()));
    return e;
  }
}

// Unlike Note, this leaves no line in the output on the desktop.
void EditorApp::Tell(const std::string &note) { status_.message = note; }

std::optional<KeyCode> EditorApp::KeyForLibrary(bool wait) {
  if (!wait) {
    PollTerminal();
    // The library polls for Esc only; other keys wait their turn here.
    if (!pending_.empty() && pending_.front().kind == InputKind::Key && pending_.front().key == sim::kKeyEscape) {
      pending_.pop_front();
      return sim::kKeyEscape;
    }
    return std::nullopt;
  }
  const std::string saved = status_.message;
  // The prefix hint shows during the wait only; each way out below puts the saved message back.
  if (const std::string note = PrefixNote(); !note.empty()) status_.message = note;
  // Counted after the hint was chosen, so the first wait for a key shows hint 0, the second hint
  // 1.
  ++keysRead_;
  for (;;) {
    Paint();
    const InputEvent e = NextInput();
    if (e.kind == InputKind::Key) {
      status_.message = saved;
      return e.key;
    }
    // A paste is text, never the key a command waits for: it cancels the
    // command and goes in after it.
    if (e.kind == InputKind::Paste) {
      status_.message = saved;
      // Put at the front, the paste is the first input handled after the cancelled command.
      pending_.push_front(e);
      return sim::kKeyEscape;
    }
  }
}

void EditorApp::ReadPrefixKeys() {
  // Rebuilt in full, since any statement may have moved a key. Each entry pairs the key as bound
  // now with the table's own hot key, by which PrefixHint looks up its text.
  prefixKeys_.clear();
  for (const MenuKey &k : LibraryKeys()) {
    if (k.binding != 0 && PrefixHint(k.hotKey, 0)) prefixKeys_.emplace_back(BoundKey(k), k.hotKey);
  }
}

std::string EditorApp::PrefixNote() {
  for (const auto &[key, hotKey] : prefixKeys_) {
    if (key != keyInHand_) continue;
    const char *hint = PrefixHint(hotKey, keysRead_);
    if (!hint) return {};
    std::string label = sim::LabelOfKey(keyInHand_);
    // Takes the outer braces off, so "{F5}" is shown as "F5".
    if (label.size() > 2 && label.front() == '{') label = label.substr(1, label.size() - 2);
    return label + ": " + hint + "  Esc cancels";
  }
  return {};
}

InputEvent EditorApp::TakeInput() {
  // The queue is older than anything the terminal still holds, so it must be empty before a new
  // event is read.
  if (pending_.empty()) return terminal_.Read(MsToNextTick());
  const InputEvent e = pending_.front();
  pending_.pop_front();
  return e;
}

void EditorApp::PollTerminal() {
  while (pending_.size() < kMaxPendingInput) {
    const InputEvent e = terminal_.Read(0);
    if (e.kind == InputKind::Nothing) break;
    pending_.push_back(e);
  }
}

// ---- structure findings -----------------------------------------------------

// How long the text must rest before it is checked: a check runs the
// re-indentation over the whole text.
constexpr auto kStructureSettle = std::chrono::milliseconds(400);

// Gives the findings for the text as it stands, from the store if they still fit. Null means the
// window holds no program, the check failed, or now is false and nothing current is stored; an
// empty list means the check found nothing. The pointer leads into structure_, so it must not be
// kept past a change of that entry.
const std::vector<StructureFinding> *EditorApp::FindingsOf(const sim::EditorWindow &w, bool now) {
  if (w.kind() != sim::kProgramWindowKind) return nullptr;
  auto checked = structure_.find(w.handle());
  if (checked != structure_.end() && checked->second.Of(w)) return &checked->second.findings;
  if (!now) return nullptr;
  std::string error;
  std::optional<std::vector<StructureFinding>> findings =
      CheckStructure(w.Text(), options_.build.value_or("DOS"), host_.LineClassifier(), &error);
  if (!findings) {
    // Findings of an earlier text must not stay behind when the new one cannot be checked.
    structure_.erase(w.handle());
    return nullptr;
  }
  CheckedStructure &entry = structure_[w.handle()];
  // File name, undo state and length identify the text that was checked.
  entry = {w.fileName(), w.text().UndoState(), w.Length(), std::move(*findings)};
  return &entry.findings;
}

void EditorApp::CheckStructureWhenSettled() {
  const sim::EditorWindow *w = host_.windows().Front();
  // Called after each read that times out, so it must return quickly until the pause since the
  // last input is long enough.
  if (!w || std::chrono::steady_clock::now() - lastInput_ < kStructureSettle) return;
  // Closed windows lose their entries here, as nothing tells this map when a window goes.
  std::erase_if(structure_, [this](const auto &entry) { return !host_.windows().Find(entry.first); });
  FindingsOf(*w, true);
}

void EditorApp::GoToNextFinding(sim::EditorWindow &w) {
  const std::vector<StructureFinding> *findings = FindingsOf(w, true);
  if (!findings) {
    status_.message = host_.LineClassifier() ? "the structure cannot be checked" : "no library loaded to check the structure";
    return;
  }
  const StructureFinding *next = NextFinding(*findings, w.LineColumnOf(w.cursor()).line, true);
  if (!next) {
    status_.message = "no structure left open, no stray closer";
    return;
  }
  w.MoveCursor(w.text().LineStart(next->line));
  w.KeepCursorVisible();
}

void EditorApp::Tick(bool idle) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  // Counted from the start and not from the last call, so rounding never adds up: 1000 ms gives 18
  // ticks, and the remaining 0.2 is not lost.
  const uint64_t now = static_cast<uint64_t>(elapsed.count()) * kTicksPerTenSeconds / kMsPerTenSeconds;
  if (now <= ticksGiven_) return;
  const uint64_t due = now - ticksGiven_;
  ticksGiven_ = now;
  // While the library runs or input is being handled, time passes but the library gets no idle
  // calls.
  if (!idle || host_.insideLibrary()) {
    host_.machine().AdvanceTicks(static_cast<uint32_t>(due));
    return;
  }
  const uint32_t calls = static_cast<uint32_t>(std::min<uint64_t>(due, kMaxIdleCatchUp));
  // Of 100 ticks due, 36 only move the clock and the last 64 become idle calls.
  host_.machine().AdvanceTicks(static_cast<uint32_t>(due - calls));
  host_.Idle(calls);
}

int EditorApp::MsToNextTick() const {
  // After 18 ticks the next is due at 19 * 10000 / 182, cut to 1043 ms, where Tick would still
  // count 18. The added 1 makes it 1044, where it counts 19.
  const uint64_t nextMs = (ticksGiven_ + 1) * kMsPerTenSeconds / kTicksPerTenSeconds + 1;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  const int64_t wait = static_cast<int64_t>(nextMs) - elapsed.count();
  // At least 1 ms, so a tick already due does not turn the loop into a busy one.
  return static_cast<int>(std::clamp<int64_t>(wait, 1, kMaxTickWaitMs));
}

// ---- events --------------------------------------------------------------------

void EditorApp::HandleEvent(const InputEvent &e) {
  // A message lives until the next event, whichever kind that is.
  status_.message.clear();
  // Only ApplyLeftKey sets run_ again, after a typed character. A click, a paste or a cursor key
  // in between thus ends the run that undo treats as one step.
  previousRun_ = std::exchange(run_, std::nullopt);
  switch (e.kind) {
    case InputKind::Key:
      // The menu key is the editor's alone and is not offered to the library.
      if (IsMenuKey(e.key)) {
        KeyMenu();
      } else {
        PressKey(e.key);
      }
      break;
    case InputKind::MousePress: Click(e.row, e.column); break;
    case InputKind::MouseDrag: Drag(e.row, e.column); break;
    case InputKind::MouseRelease: dragging_ = 0; break;
    case InputKind::WheelUp: Wheel(e.row, e.column, -kWheelLines); break;
    case InputKind::WheelDown: Wheel(e.row, e.column, kWheelLines); break;
    case InputKind::Resize: Resized(); break;
    case InputKind::Paste: Paste(e.text); break;
    case InputKind::Unstorable: Tell(UnstorableNote(e.character, CurrentCodePage())); break;
    default: break;
  }
}

void EditorApp::PressKey(KeyCode key) {
  const WindowHandle w = host_.windows().FrontHandle();
  // Without a window there is nothing to send the event to, so only the editor's own actions
  // remain.
  if (w == 0) {
    DoAction(ActionOfKey(key), nullptr);
    return;
  }
  HostEvent e{};
  e.kind = kEventKey;
  e.time = host_.machine().ticks();
  e.key = sim::KeyPart(key);
  e.modifiers = sim::ModifierPart(key);
  // What the library does to the window outside a command bracket (an expansion
  // on Space, a scrap on Alt+digit) is one undo step too; the host closes the
  // group once the library has returned.
  if (sim::EditorWindow *win = host_.windows().Find(w)) win->mutableText().BeginUndoGroup();
  // Set just for the time of SendEvent: KeyForLibrary uses it to tell which command is asking for
  // a further key.
  keyInHand_ = key;
  keysRead_ = 0;
  const uint16_t result = host_.SendEvent(w, e);
  keyInHand_ = 0;
  // Keys the library looked at while it ran, and left.
  if (host_.queuedKeyCount() > 0) host_.DeliverKeys();
  if (fullProcedureList_) {
    fullProcedureList_ = false;
    TellWhatTheListLeftOut(w);
  }
  // A result other than 0 means the library has used the key up.
  if (result != 0) return;
  // The window is looked up again by its handle because the library may have closed it.
  if (sim::EditorWindow *win = host_.windows().Find(w)) ApplyLeftKey(*win, sim::MakeKeyCode(e.key, e.modifiers));
}

namespace {
// 1175 as "1,175".
std::string WithThousands(size_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so a comma never shifts a place still to come: 1234567 becomes 1234,567
  // and then 1,234,567.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}
}  // namespace

void EditorApp::TellWhatTheListLeftOut(WindowHandle w) {
  const sim::EditorWindow *win = host_.windows().Find(w);
  if (!win) return;
  const std::string name = win->fileName();
  const std::string text = win->Text();
  // The library counts them, in pieces of the text, as vork procs lists them.
  countingProcedures_ = true;
  // This calls into the library again, which is why PressKey waits until the first call has
  // returned. The flag around it keeps the popup observer from painting.
  const size_t all = drive::ScanAllProcedures(host_, name, text).size();
  countingProcedures_ = false;
  // A list that is exactly full has left nothing out, and no note appears.
  if (all > drive::kProcedureListCapacity) {
    Tell(WithThousands(drive::kProcedureListCapacity) + " of " + WithThousands(all) + " procedures shown");
  }
}

// A paste goes into the text as it stands, past the library: its spaces expand
// nothing, its bytes fire no hot key and ask no prompt.
void EditorApp::Paste(const std::string &text) {
  sim::EditorWindow *w = host_.windows().Front();
  if (!w || text.empty()) return;
  AsOneStep(*w, [&] { w->ReplaceSelection(text); });
  w->KeepCursorVisible();
}

// Handles a key the library left, in a fixed order: the editor's actions, Enter in the command
// window, then plain editing.
void EditorApp::ApplyLeftKey(sim::EditorWindow &w, KeyCode key) {
  // An action may have closed the window, so w is not touched after it.
  if (DoAction(ActionOfKey(key), &w)) return;
  if (w.kind() == sim::kCommandWindowKind && key == sim::kKeyEnter) {
    CommandWindow::Execute(w, [this](const std::string &statement) { FeedStatement(statement, true); });
    return;
  }
  // Taken before the key is applied, as both the joining of undo steps and TurnPage compare with
  // the state it started from.
  const sim::LineNumber lineBefore = w.LineColumnOf(w.cursor()).line;
  const sim::LineNumber topBefore = w.viewTop();
  const TextPos at = w.cursor();
  const bool selected = w.HasSelection();
  const size_t stepsBefore = w.text().UndoStepCount();
  sim::EditorKeyOptions options;
  options.overwrite = overwrite_;
  options.keepIndent = autoIndent_;
  AsOneStep(w, [&] { sim::ApplyEditorKey(w, key, options); });
  // Typed characters join the step of those typed just before; a blank ends the run.
  const sim::EditorKeyKind kind = sim::KindOfEditorKey(key);
  // The step count shows whether the key really made one new step; otherwise joining would merge
  // two unrelated older ones.
  if ((kind == sim::EditorKeyKind::Typing || kind == sim::EditorKeyKind::Blank) &&
      w.text().UndoStepCount() == stepsBefore + 1) {
    // Joined only when the character continues exactly where the run ended and replaces no
    // selection. Typing "ab c" gives two steps: "b" and the blank join "a", the blank ends the
    // run, and "c" starts the next.
    if (previousRun_ && previousRun_->window == w.handle() && previousRun_->end == at && !selected) {
      w.mutableText().JoinLastTwoSteps();
    }
    if (kind == sim::EditorKeyKind::Typing) run_ = TypingRun{w.handle(), w.cursor()};
  }
  const uint16_t plain = sim::KeyPart(key);
  if (plain == sim::kKeyPageUp || plain == sim::kKeyPageDown) TurnPage(w, lineBefore, topBefore);
}

void EditorApp::TurnPage(sim::EditorWindow &w, sim::LineNumber lineBefore, sim::LineNumber topBefore) {
  // The view moves as far as the cursor did, so the cursor keeps its row, as
  // in FoxPro's editor; the editor keys alone would scroll only into view.
  // The last page is a full one, and a short text does not scroll at all.
  const int64_t moved = static_cast<int64_t>(w.LineColumnOf(w.cursor()).line) - static_cast<int64_t>(lineBefore);
  const int64_t top = static_cast<int64_t>(topBefore);
  const int64_t lastPageTop = static_cast<int64_t>(w.text().LineCount()) - static_cast<int64_t>(w.ViewHeight());
  // With 100 lines in a view of 20 the top goes no further than 80. A view already past that is
  // not pulled back, hence top in the list; for a short text lastPageTop is negative and 0 holds.
  const int64_t highest = std::max<int64_t>({0, lastPageTop, top});
  w.SetViewTop(static_cast<sim::LineNumber>(std::clamp<int64_t>(top + moved, 0, highest)));
  w.KeepCursorVisible();
}

// True means the key is used up, even if there was nothing to do; false hands it on to the editor
// keys. The first switch holds what works without a window, the second what needs one.
bool EditorApp::DoAction(EditorAction action, sim::EditorWindow *w) {
  switch (action) {
    case EditorAction::None: return false;
    case EditorAction::KeyMenu: KeyMenu(); return true;
    case EditorAction::NextFinding:
      if (w) GoToNextFinding(*w);
      return true;
    case EditorAction::Help: ShowHelp(*this, HelpLines([this](const MenuKey &k) { return BoundKey(k); })); return true;
    case EditorAction::Quit: Quit(); return true;
    case EditorAction::CommandWindow: commandWindow_.Toggle(host_); return true;
    case EditorAction::NextWindow: NextWindow(); return true;
    case EditorAction::Overwrite: overwrite_ = !overwrite_; return true;
    case EditorAction::OpenFile: {
      EditorContext c = Context();
      OpenFileAsked(c);
      return true;
    }
    default: break;
  }
  if (!w) return false;
  EditorContext c = Context();
  switch (action) {
    case EditorAction::Save: SaveWindow(c, *w); return true;
    case EditorAction::CloseWindow:
      // The command window keeps its text when closed, so nobody is asked about saving it.
      if (w->kind() == sim::kCommandWindowKind) {
        commandWindow_.Close(host_, *w);
      } else {
        CloseWindowAsked(c, *w);
      }
      return true;
    case EditorAction::Undo:
      if (!w->Undo()) status_.message = "nothing to undo";
      return true;
    case EditorAction::Redo:
      if (!w->Redo()) status_.message = "nothing to redo";
      return true;
    case EditorAction::Copy:
      // Without a selection the clipboard keeps what it had.
      if (w->HasSelection()) host_.clipboard() = w->SelectedText();
      return true;
    case EditorAction::Cut:
      if (w->HasSelection()) {
        host_.clipboard() = w->SelectedText();
        AsOneStep(*w, [&] { w->DeleteSelection(); });
      }
      return true;
    case EditorAction::Paste:
      if (!host_.clipboard().empty()) AsOneStep(*w, [&] { w->ReplaceSelection(host_.clipboard()); });
      return true;
    case EditorAction::SelectAll: w->Select(0, w->Length()); return true;
    // Find, find again and replace share lastFind_, so each goes on from what the others searched
    // for.
    case EditorAction::Find: FindInWindow(c, *w, lastFind_, CurrentCodePage(), false); return true;
    case EditorAction::FindAgain: FindInWindow(c, *w, lastFind_, CurrentCodePage(), true); return true;
    case EditorAction::Replace: ReplaceInWindow(c, *w, lastFind_, CurrentCodePage()); return true;
    case EditorAction::GoToLine: GoToLine(*this, *w); return true;
    case EditorAction::SaveAs: SaveWindowAsAsked(c, *w); return true;
    default: return false;
  }
}

void EditorApp::NextWindow() {
  const std::vector<WindowHandle> &order = host_.windows().Order();
  if (order.size() > 1) host_.ActivateWindow(order.front());
}

void EditorApp::Quit() {
  EditorContext c = Context();
  // Only sets the flag: the loop in Run ends once control is back there, and not in the middle of
  // a call from the library.
  if (MayQuit(c)) quit_ = true;
}

// Asks the library which key a binding has now. The table's own key stands in when the entry has
// no binding, no library is loaded, or the answer is not a positive integer.
KeyCode EditorApp::BoundKey(const MenuKey &key) {
  if (key.binding == 0 || !host_.libraryLoaded()) return key.Code();
  const sim::CallResult r = host_.Call("VORKCALL", {sim::FoxValue::Int(key.binding)});
  if (!r.value || r.value->type != sim::FoxValue::Type::Integer || r.value->integer <= 0) return key.Code();
  return static_cast<KeyCode>(r.value->integer);
}

void EditorApp::KeyMenu() {
  // The library's keys first, as they are bound now (VORKCALL may have moved
  // them); an editor command on a key the library also binds is listed once,
  // unless the editor does it when the library leaves the key (Ctrl+Left).
  std::vector<KeyCode> codes;
  // Runs parallel to codes, so the index chosen in the menu picks the key; add to both or neither.
  std::vector<std::string> items;
  for (const MenuKey &k : LibraryKeys()) {
    codes.push_back(BoundKey(k));
    items.push_back(MenuLine(k, codes.back()));
  }
  for (const MenuKey &k : EditorKeys()) {
    const bool listed = std::find(codes.begin(), codes.end(), k.Code()) != codes.end();
    if (k.action == EditorAction::KeyMenu || (listed && k.action != EditorAction::EditorKey)) continue;
    codes.push_back(k.Code());
    items.push_back(MenuLine(k));
  }
  const std::optional<size_t> chosen = RunPopupMenu(*this, PopupMenu(std::move(items), 0, 1, 0, "Keys"));
  // The choice is played as a key press and so takes the same way through the library as the key
  // itself.
  if (chosen) PressKey(codes[*chosen]);
}

void EditorApp::Click(int row, int column) {
  const WindowHandle h = screen_.WindowAt(row, column);
  if (h == 0) {
    // The top row, where no window covers it, opens the key menu.
    if (row == 0) KeyMenu();
    return;
  }
  if (row >= UsableRows()) return;
  // The window comes to the front before its cursor moves, as Drag follows only the front window.
  if (h != host_.windows().FrontHandle()) host_.ActivateWindow(h);
  // A click that hits no text position moves no cursor and starts no drag.
  if (const std::optional<TextPos> pos = screen_.TextPosAt(h, row, column)) {
    if (sim::EditorWindow *w = host_.windows().Find(h)) w->MoveCursor(*pos);
    dragging_ = h;
  }
  host_.MousePress();
}

void EditorApp::Drag(int row, int column) {
  // The front window may have changed since the button went down; the drag must not select text in
  // one behind it.
  if (dragging_ == 0 || dragging_ != host_.windows().FrontHandle()) return;
  sim::EditorWindow *w = host_.windows().Find(dragging_);
  const std::optional<TextPos> pos = screen_.TextPosAt(dragging_, row, column);
  if (w && pos) w->ExtendSelection(*pos);
}

// The view moves; the cursor goes along only as far as it must to stay in it.
void EditorApp::Wheel(int row, int column, int lines) {
  WindowHandle h = screen_.WindowAt(row, column);
  // Away from any window the wheel moves the front one. Over a window it moves that one, without
  // bringing it forward.
  if (h == 0) h = host_.windows().FrontHandle();
  sim::EditorWindow *w = host_.windows().Find(h);
  if (!w) return;
  const int64_t lastTop = std::max<int64_t>(0, static_cast<int64_t>(w->text().LineCount()) - w->ViewHeight());
  const int64_t top = std::clamp<int64_t>(static_cast<int64_t>(w->viewTop()) + lines, 0, lastTop);
  w->SetViewTop(static_cast<sim::LineNumber>(top));
  const sim::LineColumn at = w->LineColumnOf(w->cursor());
  const int64_t bottom = top + w->ViewHeight() - 1;
  const int64_t line = std::clamp<int64_t>(at.line, top, bottom);
  if (line != at.line) w->MoveCursor(w->PosOf({static_cast<sim::LineNumber>(line), at.column}));
}

}  // namespace tui
