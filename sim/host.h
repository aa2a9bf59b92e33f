// Host: the host stand-in, headless. It plays FoxPro's part as far as a library
// relies on it: loads a library module and reads its function table; calls its
// functions with Value records built as FoxPro builds them; keeps the editing
// windows, their stack and the activation events; delivers keys, mouse presses
// and idle time to the library's routines and applies the keys the library
// leaves to the editor; answers every host callback of the kit (editor, windows,
// keys, statements, memory handles, results, popups, the machine).
//
// One Host exists at a time: the kit's callbacks are plain C functions, which
// reach the Host that is alive. Front ends (the script runner, the terminal
// editor, tests) drive the same model through this class and plug in what a
// person would answer: the statement executor, the popup chooser, the close
// confirmation, a source of further keys.
//
// Re-entry: while the library runs (a call, an event, an idle call), events the
// host sends are still delivered to the library, which answers them as it
// answers nested events; activation events wait until the outermost call
// returns. Undo groups a library command opened with HostCommandMark are
// closed at the latest then.
//
// Defined along its seams: host.cc calls into the library, host_windows.cc
// keeps the windows and their files, host_events.cc delivers events, and
// host_operations.cc answers the host operations; the front end's hooks are
// one FrontEndHooks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor_window.h"
#include "fox_value.h"
#include "front_end_hooks.h"
#include "kit/host_callbacks.h"
#include "library_module.h"
#include "machine.h"
#include "memory_handles.h"
#include "popups.h"
#include "user_file.h"
#include "window_stack.h"

namespace sim {

// The outcome of calling a library function.
struct CallResult {
  bool called = false;  // the routine ran
  std::string error;    // why it did not ("no library loaded", "no function 'X'" ...)
  // The last result the routine gave (HostReturnValue or HostReturnString);
  // none when it gave none.
  std::optional<FoxValue> value;
  Value record{};        // the record of the last HostReturnValue
  int resultCount = 0;   // how many results the routine gave
};

// HostCloseEditor options.
enum : int16_t { kCloseWithoutAsking = 2 };
// HostWindowShow: bring to the front.
enum : int16_t { kShowBringToFront = 4 };
// HostWindowMetric selectors.
enum : int16_t { kMetricTopRow = 0, kMetricBottomRow = 1, kMetricLeftColumn = 2, kMetricRightColumn = 3 };
// HostWindowPlace modes.
enum : int16_t { kPlaceMove = 0, kPlaceSize = 1 };
// HostCommandMark marks.
enum : int16_t { kMarkBegin = -1, kMarkEnd = 0 };
// HostClipboard operations.
enum : int16_t { kClipboardCopy = 0, kClipboardPaste = 2 };
// HostEditorPos selectors.
enum : int16_t { kPosSetCursor = 0, kPosLineStart = 1, kPosLineOf = 2, kPosGetCursor = 3 };

// The longest zero-terminated text the host reads from a library (statements,
// results, popup prompts): the longest character value. The host reads no
// further than its zero byte; a longer text is cut there, and that is a fault.
inline constexpr size_t kMaxLibraryText = 0xFFFF;
// The longest text one HostInsertText takes: the most a memory handle holds. A
// longer one cannot come from a library's block and is refused as a fault.
inline constexpr uint32_t kMaxInsertLength = 0xFFFF;
// How deep HostExecute may nest (a statement calling the library, which runs a
// statement ...); deeper, a statement is refused as a fault rather than letting
// a library that never stops exhaust the stack.
inline constexpr int kMaxStatementDepth = 32;

// What the host saw, for tests and transcripts.
struct CommandMarkRecord {
  WindowHandle window;
  int16_t mark;
};
struct WindowPlaceRecord {
  WindowHandle window;
  int16_t column, row, mode;
};
struct PopupPlaceRecord {
  PopupId popup;
  int16_t column, row;
};
struct PopupStateRecord {
  PopupId popup;
  int16_t selector;
};
// A further argument of a Windows call form: which operation, what value.
struct ExtraArgumentRecord {
  std::string operation;  // "InstallEventHandler", "InstallIdleRoutine", "PlacePopup", "WindowMetric", "WindowPlace"
  int16_t value;
};
struct WindowShowRecord {
  WindowHandle window;
  int16_t how;
};
struct PopupRunRecord {
  PopupId popup;
  std::vector<std::string> items;
  std::optional<size_t> chosen;  // index of the item chosen, none when left
};
struct HostLog {
  std::vector<CommandMarkRecord> commandMarks;
  std::vector<WindowPlaceRecord> windowPlacements;
  std::vector<PopupPlaceRecord> popupPlacements;
  std::vector<PopupStateRecord> popupStates;
  std::vector<ExtraArgumentRecord> extraArguments;
  std::vector<WindowShowRecord> windowShows;
  std::vector<PopupRunRecord> popupRuns;
  std::vector<std::string> statements;     // HostExecute, in order
  std::vector<WindowHandle> activations;   // activation events sent, in order
  std::vector<WindowHandle> saves;         // windows saved (HostSaveEditor, or a close that saved)
  std::vector<WindowHandle> failedSaves;   // saves that left the file as it was
  std::vector<std::string> faults;         // misuse of the host seen outside memory handles
  // False: popup runs are not recorded (a batch scan runs thousands, each
  // with every item).
  bool keepPopupRuns = true;
};

class Host {
 public:
  using StatementExecutor = FrontEndHooks::StatementExecutor;
  using PopupChooser = FrontEndHooks::PopupChooser;
  using CloseConfirmer = FrontEndHooks::CloseConfirmer;
  using KeySource = FrontEndHooks::KeySource;
  using ChangedFileConfirmer = FrontEndHooks::ChangedFileConfirmer;
  using ReadOnlyFileConfirmer = FrontEndHooks::ReadOnlyFileConfirmer;
  using NoticeObserver = FrontEndHooks::NoticeObserver;
  using FileCodec = FrontEndHooks::FileCodec;
  using PopupObserver = FrontEndHooks::PopupObserver;
  using KeyObserver = FrontEndHooks::KeyObserver;

  Host();
  ~Host();  // releases a loaded library
  Host(const Host &) = delete;
  Host &operator=(const Host &) = delete;

  // The Host alive now, or null.
  static Host *Active();

  // ---- the library --------------------------------------------------------
  // SET LIBRARY TO: loads the module file (a private copy unless freshCopy is
  // false). Gives false with a message when it is no library.
  bool LoadLibrary(const std::string &path, std::string *error = nullptr, bool freshCopy = true);
  // The same for a binding linked into this program.
  bool LoadLibrary(const DosLibraryHeader *header, std::string *error = nullptr);
  bool LoadLibrary(DispatchEntry dispatch, ExitEntry exit, std::string *error = nullptr);
  bool libraryLoaded() const { return module_.loaded(); }
  ModuleKind libraryKind() const { return module_.kind(); }
  // The function table as read at load: six entries for VORKDEMO, the title and
  // separator entries included.
  const std::vector<TableEntry> &functions() const { return module_.entries(); }

  // Calls the library function name (letter case ignored) with the arguments:
  // integers as 'I' (width 10), logicals as 'L' (the flag in the length word),
  // characters as 'C' (a memory handle holding the text, its length). The
  // arguments are checked against the entry's descriptor as FoxPro checks them,
  // unless checkDescriptor is false (at most kMaxParameters then).
  CallResult Call(std::string_view name, std::span<const FoxValue> arguments = {},
                  bool checkDescriptor = true);
  CallResult Call(std::string_view name, std::initializer_list<FoxValue> arguments) {
    return Call(name, std::span<const FoxValue>(arguments.begin(), arguments.size()));
  }
  // RELEASE LIBRARY: calls the release entry (parameter count -3), then
  // unloads (Windows form: WEP). Routines still installed are dropped and
  // recorded as a fault. False when no library is loaded.
  bool ReleaseLibrary();
  // Sets one of the library's tool options (kit/tool_options.h); false when
  // the library exports no such entry or does not know the option.
  bool SetToolOption(uint16_t option, int32_t value);
  // The library's line classifier (kit/tool_line_class.h); null when it
  // exports none.
  ToolLineClassEntry LineClassifier() const { return module_.loaded() ? module_.lineClass() : nullptr; }
  // Whether WEP ran at the last release, and what it answered.
  std::optional<int16_t> lastExitAnswer() const { return lastExitAnswer_; }

  // True while a call into the library is running (nested calls included).
  bool insideLibrary() const { return depth_ > 0; }
  bool eventHandlerInstalled() const { return !eventHandlers_.empty(); }
  bool idleRoutineInstalled() const { return !idleRoutines_.empty(); }

  // ---- windows --------------------------------------------------------------
  // MODIFY COMMAND (a name of no file in its letter case but of one in
  // another means that one): brings forward the window already open on the file (the
  // same name, letter case ignored, or the same file by device and inode under
  // another spelling); else opens a program window (kind 1) on it, in front,
  // its text read from it, empty only when there is no such file. An
  // activation event follows. A file that cannot be read whole (no permission,
  // a folder, a FIFO or device, a read error) opens nothing: 0, and error says
  // "cannot open 'NAME': reason".
  WindowHandle ModifyCommand(const std::string &fileName, std::string *error = nullptr);
  // Opens a window with the given text (nothing is read), in front; activation follows.
  WindowHandle OpenWindow(const std::string &fileName, std::string_view text,
                          uint16_t kind = kProgramWindowKind);
  // The same on a text built already (a file read straight into it), which
  // the window takes over.
  WindowHandle OpenWindow(const std::string &fileName, TextBuffer text, uint16_t kind = kProgramWindowKind);
  // The command window: kind 0, named "Command".
  WindowHandle OpenCommandWindow();
  // ACTIVATE WINDOW: brings it to the front; the activation event is sent even
  // when it is in front already. False for an unknown window.
  bool ActivateWindow(WindowHandle w);
  // CLOSE WINDOW: the host closes it without asking; when it was in front, the
  // new front window is activated.
  bool CloseWindow(WindowHandle w);
  EditorWindow *Window(WindowHandle w) { return windows_.Find(w); }
  EditorWindow *FindWindow(std::string_view fileName) { return windows_.FindByName(fileName); }
  EditorWindow *FrontWindow() { return windows_.Front(); }
  WindowStack &windows() { return windows_; }
  const WindowStack &windows() const { return windows_; }
  // Saves a window's text to its file through ReplaceUserFile (sim/user_file.h):
  // the file is replaced whole or left as it was. When another program changed
  // the file since the window read or last saved it, the changed-file
  // confirmer is asked first if mayAsk (without one, or without mayAsk, the
  // save is refused); so is the read-only confirmer for a file its user may
  // not write (autosave, without mayAsk, never writes one). Saved: the modified
  // word is cleared. Not saved: the window stays modified, error says "cannot
  // save 'NAME': reason" and the notice observer is told.
  bool SaveWindow(WindowHandle w, std::string *error = nullptr, bool mayAsk = true);
  // The library's autosave of a window: SaveWindow without mayAsk, but the
  // notice observer is told of a failure only when the window's last save
  // succeeded or failed otherwise, or the user was told of none yet.
  void AutosaveWindow(WindowHandle w);
  // Save as: writes the window's text to another file the same way (a file
  // there is replaced whole, unless it changes meanwhile; one open in another
  // window is refused), and the window takes that name.
  bool SaveWindowAs(WindowHandle w, const std::string &fileName, std::string *error = nullptr);
  // The window open on the file: the same name (letter case ignored), or the
  // same file by device and inode.
  EditorWindow *FindFileWindow(const std::string &fileName);

  std::string &clipboard() { return clipboard_; }

  // ---- events -------------------------------------------------------------
  // Queues keys; they are delivered by DeliverKeys (and read by HostReadKey and
  // the keyboard poll from the same queue).
  void QueueKeys(std::span<const KeyCode> keys);
  void QueueKey(KeyCode key) { keys_.push_back(key); }
  size_t queuedKeyCount() const { return keys_.size(); }
  void ClearKeys() { keys_.clear(); }
  // Delivers queued keys one at a time until the queue is empty: each goes to
  // the event handler as a key event (kind 2) for the front window; when the
  // result word is 0 the key, as the handler left it in the event, is applied to
  // the window as FoxPro's editor would; then waiting activations are sent.
  void DeliverKeys();
  // Queues the keys and delivers them.
  void PressKeys(std::span<const KeyCode> keys);
  void PressKey(KeyCode key);
  // A mouse press (kind 1) in the front window.
  void MousePress();
  // The host is idle for n ticks: at each tick the clock moves on one tick and
  // the idle routine gets an idle event (kind 0) with the time.
  void Idle(uint32_t ticks);
  // Sends an event as it is to the event handler for window w; gives the
  // result word (0 when no handler is installed).
  uint16_t SendEvent(WindowHandle w, HostEvent &event);

  // ---- what a person answers ------------------------------------------------
  // Each hook is described in front_end_hooks.h.
  void SetStatementExecutor(StatementExecutor executor) { hooks_.executor = std::move(executor); }
  void SetPopupChooser(PopupChooser chooser) { hooks_.popupChooser = std::move(chooser); }
  const PopupChooser &popupChooser() const { return hooks_.popupChooser; }
  // CHOOSE n / CHOOSE NONE: how the next popup run is answered; with nothing
  // queued a popup is left without a choice.
  void QueueChoice(std::optional<size_t> itemIndex) { choices_.push_back(itemIndex); }
  // Takes the next queued choice (none when none is queued).
  std::optional<size_t> TakeQueuedChoice();
  void SetCloseConfirmer(CloseConfirmer confirmer) { hooks_.closeConfirmer = std::move(confirmer); }
  void SetChangedFileConfirmer(ChangedFileConfirmer confirmer) { hooks_.changedFileConfirmer = std::move(confirmer); }
  void SetReadOnlyFileConfirmer(ReadOnlyFileConfirmer confirmer) { hooks_.readOnlyConfirmer = std::move(confirmer); }
  void SetNoticeObserver(NoticeObserver observer) { hooks_.noticeObserver = std::move(observer); }
  void QueueCloseAnswer(CloseAnswer answer) { closeAnswers_.push_back(answer); }
  void SetKeySource(KeySource source) { hooks_.keySource = std::move(source); }
  void SetFileCodec(FileCodec codec) { hooks_.fileCodec = std::move(codec); }
  void SetPopupObserver(PopupObserver observer) { hooks_.popupObserver = std::move(observer); }
  void SetKeyObserver(KeyObserver observer) { hooks_.keyObserver = std::move(observer); }

  // ---- the parts ------------------------------------------------------------
  Machine &machine() { return machine_; }
  HandleTable &memory() { return memory_; }
  PopupTable &popups() { return popups_; }
  HostLog &log() { return log_; }

  // ---- the host operations, as the kit's callbacks reach them ---------------
  int16_t OpEditorEnv(WindowHandle w, EditorEnv *record, int16_t direction);
  uint32_t OpEditorPos(WindowHandle w, uint32_t value, int16_t selector);
  void OpInsertText(WindowHandle w, const char *text, uint32_t length);
  void OpCopyText(WindowHandle w, TextPos first, TextPos last, char *buffer);
  void OpSelect(WindowHandle w, TextPos start, TextPos end);
  void OpDeleteSelection(WindowHandle w);
  void OpClipboard(WindowHandle w, int16_t operation);
  void OpCommandMark(WindowHandle w, int16_t mark);
  int16_t OpPosVisible(WindowHandle w, TextPos pos);
  void OpScrollTo(WindowHandle w, TextPos pos);
  void OpSaveEditor(WindowHandle w);
  int16_t OpCloseEditor(WindowHandle w, int16_t option);
  WindowHandle OpOpenEditor(const char *fileName, int16_t mode);
  void OpWindowShow(WindowHandle w, int16_t how);
  void OpWindowText(WindowHandle w, const char *text);
  void OpWindowPlace(WindowHandle w, int16_t column, int16_t row, int16_t mode);
  int32_t OpWindowMetric(WindowHandle w, int16_t selector);
  // The next queued key as the keyboard BIOS word (scan code << 8 | character:
  // the character in the low byte, 0 there for keys without one); 0 when no key
  // is queued and the key source gives none.
  uint16_t OpReadKey();
  int16_t OpExecute(const char *statement);
  uint16_t OpInstallEventHandler(EventHandlerRoutine routine);
  uint16_t OpInstallIdleRoutine(IdleRoutine routine);
  void OpRemoveEventHandler(uint16_t id);
  void OpRemoveIdleRoutine(uint16_t id);
  void OpReturnValue(const Value *value);
  void OpReturnString(const char *text);
  void OpAddPopupItem(PopupId popup, ItemId item, uint32_t value, const char *prompt);
  void OpPopupState(PopupId popup, int16_t selector);
  void OpPlacePopup(PopupId popup, int16_t column, int16_t row);
  void OpPopupItemText(PopupId popup, ItemId item, char *buffer, uint16_t bufferSize);
  int16_t OpRunPopup(PopupId *popup, ItemId *choice);
  uint16_t OpKeyboardPeek();
  uint16_t OpKeyboardTake();
  void RecordExtraArgument(const char *operation, int16_t value);

 private:
  struct Routine {
    uint16_t id;
    EventHandlerRoutine handler;
    IdleRoutine idle;
  };
  // Brackets every call into the library.
  class LibraryCall;

  void NoteActivation() { activationPending_ = true; }
  // Outside the library: sends the waiting activation event and closes undo
  // groups left open.
  void Settle();
  void DeliverKey(KeyCode key);
  uint16_t DispatchEvent(WindowHandle w, HostEvent &event);
  bool CloseAndNote(WindowHandle w);
  // Saves as SaveWindow does, telling nobody: the failure, or none when saved.
  std::optional<std::string> TrySave(EditorWindow &win, bool mayAsk);
  // ReplaceUserFile, asking before a read-only file is replaced if mayAsk (a
  // yes stays in options).
  WriteResult Replace(const std::string &fileName, std::string_view text, ReplaceOptions &options, bool mayAsk);
  // Opens a window in front, sized to the screen; its activation is noted.
  EditorWindow &OpenInFront(const std::string &fileName, uint16_t kind, TextBuffer text);
  HostEvent MakeEvent(uint16_t kind) const;
  void Fault(std::string message) { log_.faults.push_back(std::move(message)); }
  // A zero-terminated text from the library, read no further than
  // kMaxLibraryText; null reads as empty.
  std::string LibraryText(const char *text);
  // Never 0 (the library's "none") nor the id of a routine still installed.
  uint16_t NextRoutineId();
  // Every non-zero id is in use: an installation fails (gives 0).
  bool RoutineIdsExhausted() const;
  static bool Installed(const std::vector<Routine> &routines, uint16_t id);
  // One idle event to each idle routine, skipping any removed meanwhile.
  void CallIdleRoutines();
  // The file's text through the codec, and its stamp noted for the window
  // once opened; none (with the reason) when it cannot be read.
  std::optional<std::string> LoadText(const std::string &fileName, FileStamp *stamp, std::string *error) const;
  void Notice(const std::string &line) {
    if (hooks_.noticeObserver) hooks_.noticeObserver(line);
  }

  LibraryModule module_;
  std::optional<int16_t> lastExitAnswer_;
  WindowStack windows_;
  PopupTable popups_;
  HandleTable memory_;
  Machine machine_;
  HostLog log_;
  std::string clipboard_;
  std::deque<KeyCode> keys_;
  // The characters DeliverKeys typed last, one after another: where they end.
  struct TypingRun {
    WindowHandle window;
    TextPos end;
  };
  std::optional<TypingRun> typingRun_;
  std::vector<Routine> eventHandlers_;
  std::vector<Routine> idleRoutines_;
  uint16_t nextRoutineId_ = 1;
  int depth_ = 0;
  int statementDepth_ = 0;  // HostExecute calls running
  bool activationPending_ = false;
  std::vector<CallResult *> resultFrames_;
  FrontEndHooks hooks_;
  // What each window read or last saved of its file (windows opened on a text
  // given have none), and the windows by the file (device, inode) they stand
  // for, so finding a file's window looks at no other window's file.
  std::map<WindowHandle, FileStamp> diskStamps_;
  std::multimap<std::pair<uint64_t, uint64_t>, WindowHandle> windowsByFile_;
  void SetDiskStamp(WindowHandle w, const FileStamp &stamp);
  void DropDiskStamp(WindowHandle w);
  // The failure each window's last save told the user of, while its saves fail.
  std::map<WindowHandle, std::string> toldFailures_;
  std::deque<std::optional<size_t>> choices_;
  std::deque<CloseAnswer> closeAnswers_;
};

}  // namespace sim
