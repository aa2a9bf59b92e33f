#include "host.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>

#include "editor_keys.h"
#include "file_name_case.h"
#include "ignore_case.h"
#include "key_code.h"
#include "kit_callbacks.h"

namespace sim {
namespace {

Host *gActive = nullptr;

constexpr const char *kCommandWindowName = "Command";
// Width the host gives the integers it passes.
constexpr uint16_t kIntegerWidth = 10;
constexpr size_t kMaxCharacterArgument = 0xFFFF;
// Activation events one settling may send before the host stops (a library that
// brings windows to the front at every activation would run forever).
constexpr int kMaxActivationRounds = 64;
// Longest file name read from the library.
constexpr size_t kMaxFileName = 4096;

const char *TypeName(char letter) {
  switch (letter) {
    case kValueInteger: return "integer";
    case kValueLogical: return "logical";
    case kValueCharacter: return "character";
    default: return "value";
  }
}

// Checks arguments against a descriptor such as "I,.?,.?": one item per
// parameter, '.' before an optional one, then its type letter ('?' any).
std::string CheckArguments(const TableEntry &entry, std::span<const FoxValue> arguments) {
  std::vector<std::string> items;
  if (!entry.descriptor.empty()) {
    std::string item;
    for (char c : entry.descriptor) {
      if (c == ',') {
        items.push_back(item);
        item.clear();
      } else {
        item += c;
      }
    }
    items.push_back(item);
  }
  if (arguments.size() > items.size()) return "too many arguments for '" + entry.name + "'";
  for (size_t i = 0; i < items.size(); ++i) {
    const bool optional = !items[i].empty() && items[i][0] == '.';
    const char type = items[i].empty() ? '?' : static_cast<char>(std::toupper(items[i].back()));
    if (i >= arguments.size()) {
      if (!optional) return "missing argument " + std::to_string(i + 1) + " of '" + entry.name + "'";
      continue;
    }
    const FoxValue &a = arguments[i];
    const bool fits = type == '?' || (type == kValueInteger || type == 'N' ? a.type == FoxValue::Type::Integer
                                      : type == kValueLogical           ? a.type == FoxValue::Type::Logical
                                      : type == kValueCharacter         ? a.type == FoxValue::Type::Character
                                                                        : true);
    if (!fits) {
      return "argument " + std::to_string(i + 1) + " of '" + entry.name + "' must be " +
             TypeName(type == 'N' ? static_cast<char>(kValueInteger) : type);
    }
  }
  return {};
}

}  // namespace

// Brackets every call into the library: the nesting depth and the frame that
// results of a function call go to.
class Host::LibraryCall {
 public:
  LibraryCall(Host &host, CallResult *frame) : host_(host) {
    ++host_.depth_;
    host_.resultFrames_.push_back(frame);
  }
  ~LibraryCall() {
    host_.resultFrames_.pop_back();
    --host_.depth_;
  }
  LibraryCall(const LibraryCall &) = delete;
  LibraryCall &operator=(const LibraryCall &) = delete;

 private:
  Host &host_;
};

Host::Host() {
  if (gActive) throw std::logic_error("a sim::Host exists already");
  gActive = this;
}

Host::~Host() {
  if (module_.loaded()) ReleaseLibrary();
  gActive = nullptr;
}

Host *Host::Active() { return gActive; }

// ---- the library ------------------------------------------------------------

bool Host::LoadLibrary(const std::string &path, std::string *error, bool freshCopy) {
  if (insideLibrary()) {
    if (error) *error = "cannot load a library while the library runs";
    return false;
  }
  if (module_.loaded()) ReleaseLibrary();
  return module_.Load(path, freshCopy, &KitCallbacks(), &KitDosForms(), &KitWinForms(), error);
}

bool Host::LoadLibrary(const DosLibraryHeader *header, std::string *error) {
  if (insideLibrary()) {
    if (error) *error = "cannot load a library while the library runs";
    return false;
  }
  if (module_.loaded()) ReleaseLibrary();
  return module_.Adopt(header, &KitCallbacks(), &KitDosForms(), error);
}

bool Host::LoadLibrary(DispatchEntry dispatch, ExitEntry exit, std::string *error) {
  if (insideLibrary()) {
    if (error) *error = "cannot load a library while the library runs";
    return false;
  }
  if (module_.loaded()) ReleaseLibrary();
  return module_.Adopt(dispatch, exit, &KitCallbacks(), &KitWinForms(), error);
}

CallResult Host::Call(std::string_view name, std::span<const FoxValue> arguments, bool checkDescriptor) {
  CallResult result;
  if (!module_.loaded()) {
    result.error = "no library loaded";
    return result;
  }
  const std::vector<TableEntry> &entries = module_.entries();
  int index = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (EqualIgnoringCase(entries[i].name, name)) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) {
    result.error = "no function '" + std::string(name) + "' in the library";
    return result;
  }
  const TableEntry &entry = entries[static_cast<size_t>(index)];
  if (!entry.hasRoutine) {
    result.error = "function '" + entry.name + "' has no routine";
    return result;
  }
  if (checkDescriptor) {
    result.error = CheckArguments(entry, arguments);
    if (!result.error.empty()) return result;
  }
  if (arguments.size() > kMaxParameters) {
    result.error = "too many arguments for '" + entry.name + "'";
    return result;
  }

  ParameterBlock block{};
  block.count = static_cast<uint16_t>(arguments.size());
  std::vector<MemHandle> texts;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const FoxValue &a = arguments[i];
    Value &v = block.values[i];
    switch (a.type) {
      case FoxValue::Type::Integer:
        v.type = kValueInteger;
        v.width = kIntegerWidth;
        v.integer = a.integer;
        break;
      case FoxValue::Type::Logical:
        v.type = kValueLogical;
        v.length = a.logical ? 1 : 0;
        break;
      case FoxValue::Type::Character: {
        if (a.text.size() > kMaxCharacterArgument) {
          for (MemHandle h : texts) memory_.FreeForHost(h);
          result.error = "argument " + std::to_string(i + 1) + " is longer than 65,535 bytes";
          return result;
        }
        const MemHandle handle = memory_.AllocForHost(a.text);
        if (handle == 0) {
          for (MemHandle h : texts) memory_.FreeForHost(h);
          result.error = "no memory for argument " + std::to_string(i + 1);
          return result;
        }
        v.type = kValueCharacter;
        v.length = static_cast<uint16_t>(a.text.size());
        v.handle = handle;
        texts.push_back(handle);  // not v.handle: no reference may bind to a packed field
        break;
      }
      case FoxValue::Type::Other:
        v.type = a.typeLetter;
        v.integer = a.integer;
        break;
    }
  }
  {
    LibraryCall call(*this, &result);
    module_.Call(index, &block);
  }
  for (MemHandle h : texts) memory_.FreeForHost(h);
  result.called = true;
  Settle();
  return result;
}

bool Host::SetToolOption(uint16_t option, int32_t value) {
  const ToolOptionEntry entry = module_.loaded() ? module_.toolOption() : nullptr;
  return entry && entry(option, value) == 1;
}

bool Host::ReleaseLibrary() {
  if (!module_.loaded()) return false;
  if (insideLibrary()) {
    Fault("release of the library while it runs");
    return false;
  }
  const std::vector<TableEntry> &entries = module_.entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].parameterCount != kReleaseEntryCount || !entries[i].hasRoutine) continue;
    ParameterBlock block{};
    CallResult result;
    LibraryCall call(*this, &result);
    module_.Call(static_cast<int>(i), &block);
    break;
  }
  if (!eventHandlers_.empty()) Fault("event handler still installed at release");
  if (!idleRoutines_.empty()) Fault("idle routine still installed at release");
  eventHandlers_.clear();
  idleRoutines_.clear();
  const bool win = module_.kind() == ModuleKind::Win;
  const int16_t answer = module_.Unload();
  lastExitAnswer_ = win ? std::optional<int16_t>(answer) : std::nullopt;
  Settle();
  return true;
}

// ---- windows ----------------------------------------------------------------

WindowHandle Host::ModifyCommand(const std::string &requested, std::string *error) {
  const std::string fileName = ExistingSpelling(requested);
  if (EditorWindow *open = FindFileWindow(fileName)) {
    ActivateWindow(open->handle());
    return open->handle();
  }
  FileStamp stamp;
  std::string why;
  WindowHandle w = 0;
  try {
    std::optional<std::string> text = LoadText(fileName, &stamp, &why);
    if (text) w = OpenInFront(fileName, kProgramWindowKind, *text).handle();
  } catch (const std::bad_alloc &) {
    // A text read whole may still not fit the window's buffer.
    why = OpenError(fileName, "out of memory");
  }
  if (w == 0) {
    if (error) *error = why;
    return 0;
  }
  diskStamps_[w] = stamp;
  Settle();
  return w;
}

EditorWindow *Host::FindFileWindow(const std::string &fileName) {
  if (EditorWindow *named = windows_.FindByName(fileName)) return named;
  const FileStamp file = StampOf(fileName);
  if (!file.exists) return nullptr;
  for (WindowHandle h : windows_.Order()) {
    EditorWindow *w = windows_.Find(h);
    if (w->kind() == kProgramWindowKind && StampOf(w->fileName()).SameFile(file)) return w;
  }
  return nullptr;
}

std::optional<std::string> Host::LoadText(const std::string &fileName, FileStamp *stamp, std::string *error) const {
  ReadResult read = ReadUserFile(fileName);
  if (!read.ok() && read.fault != Fault::Missing) {
    *error = OpenError(fileName, read.reason);
    return std::nullopt;
  }
  *stamp = read.stamp;
  return codec_.load ? codec_.load(fileName, std::move(read.bytes)) : std::move(read.bytes);
}

WindowHandle Host::OpenWindow(const std::string &fileName, std::string_view text, uint16_t kind) {
  const WindowHandle w = OpenInFront(fileName, kind, text).handle();
  Settle();
  return w;
}

EditorWindow &Host::OpenInFront(const std::string &fileName, uint16_t kind, std::string_view text) {
  EditorWindow &w = windows_.Open(fileName, kind, text);
  // The full screen below the menu row.
  w.Resize(static_cast<int16_t>(machine_.screenColumns()), static_cast<int16_t>(machine_.screenRows() - 1));
  NoteActivation();
  return w;
}

WindowHandle Host::OpenCommandWindow() { return OpenWindow(kCommandWindowName, {}, kCommandWindowKind); }

bool Host::ActivateWindow(WindowHandle w) {
  if (!windows_.BringToFront(w)) return false;
  NoteActivation();
  Settle();
  return true;
}

bool Host::CloseWindow(WindowHandle w) {
  const bool closed = CloseAndNote(w);
  Settle();
  return closed;
}

bool Host::CloseAndNote(WindowHandle w) {
  const bool wasFront = windows_.FrontHandle() == w;
  if (!windows_.Close(w)) return false;
  diskStamps_.erase(w);
  if (wasFront && windows_.Count() > 0) NoteActivation();
  return true;
}

bool Host::SaveWindowAs(WindowHandle w, const std::string &fileName, std::string *error) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return false;
  auto fail = [&](const std::string &line) {
    if (error) *error = line;
    Notice(line);
    log_.failedSaves.push_back(w);
    return false;
  };
  if (EditorWindow *other = FindFileWindow(fileName); other && other != win) {
    return fail(SaveError(fileName, "it is open in another window"));
  }
  // In the window's own line-end style; over what is there now (the front end
  // asked before replacing a file), unless that changes while it is written.
  const std::string text = codec_.save ? codec_.save(win->fileName(), win->Text()) : win->Text();
  const FileStamp there = StampOf(fileName);
  ReplaceOptions options;
  options.expected = &there;
  const WriteResult written = Replace(fileName, text, options, true);
  if (!written.ok()) return fail(SaveError(fileName, written.reason));
  if (codec_.rename) codec_.rename(win->fileName(), fileName);
  win->Rename(fileName);
  diskStamps_[w] = written.stamp;
  win->SetModified(false);
  log_.saves.push_back(w);
  return true;
}

bool Host::SaveWindow(WindowHandle w, std::string *error, bool mayAsk) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return false;
  const std::string text = codec_.save ? codec_.save(win->fileName(), win->Text()) : win->Text();
  ReplaceOptions options;
  const auto known = diskStamps_.find(w);
  if (known != diskStamps_.end()) options.expected = &known->second;
  WriteResult written = Replace(win->fileName(), text, options, mayAsk);
  if (written.fault == Fault::Changed && mayAsk && changedConfirmer_ && changedConfirmer_(*win)) {
    // Over what is there now, unless that changes too while it is written.
    const FileStamp now = StampOf(win->fileName());
    options.expected = &now;
    written = Replace(win->fileName(), text, options, mayAsk);
  }
  if (!written.ok()) {
    const std::string line = SaveError(win->fileName(), written.reason);
    if (error) *error = line;
    Notice(line);
    log_.failedSaves.push_back(w);
    return false;
  }
  diskStamps_[w] = written.stamp;
  win->SetModified(false);
  log_.saves.push_back(w);
  return true;
}

WriteResult Host::Replace(const std::string &fileName, std::string_view text, ReplaceOptions &options, bool mayAsk) {
  WriteResult written = ReplaceUserFile(fileName, text, options);
  if (written.fault == Fault::ReadOnly && mayAsk && readOnlyConfirmer_ && readOnlyConfirmer_(fileName)) {
    options.overReadOnly = true;
    written = ReplaceUserFile(fileName, text, options);
  }
  return written;
}

// ---- events -----------------------------------------------------------------

HostEvent Host::MakeEvent(uint16_t kind) const {
  HostEvent e{};
  e.kind = kind;
  e.time = machine_.ticks();
  return e;
}

bool Host::Installed(const std::vector<Routine> &routines, uint16_t id) {
  return std::any_of(routines.begin(), routines.end(), [id](const Routine &r) { return r.id == id; });
}

uint16_t Host::DispatchEvent(WindowHandle w, HostEvent &event) {
  uint16_t result = 0;
  const std::vector<Routine> handlers = eventHandlers_;  // a handler may remove itself
  for (const Routine &r : handlers) {
    if (!Installed(eventHandlers_, r.id)) continue;
    LibraryCall call(*this, nullptr);
    result |= r.handler(w, &event);
  }
  return result;
}

void Host::CallIdleRoutines() {
  const std::vector<Routine> routines = idleRoutines_;  // a routine may remove one
  for (const Routine &r : routines) {
    if (!Installed(idleRoutines_, r.id)) continue;
    HostEvent e = MakeEvent(kEventIdle);
    LibraryCall call(*this, nullptr);
    r.idle(&e);
  }
}

void Host::Settle() {
  if (insideLibrary()) return;
  for (int round = 0; activationPending_ && round < kMaxActivationRounds; ++round) {
    activationPending_ = false;
    const WindowHandle front = windows_.FrontHandle();
    if (front == 0) break;
    log_.activations.push_back(front);
    HostEvent e = MakeEvent(kEventActivate);
    DispatchEvent(front, e);
  }
  activationPending_ = false;
  for (WindowHandle h : windows_.Order()) {
    TextBuffer &t = windows_.Find(h)->mutableText();
    if (t.UndoGroupOpen()) t.EndUndoGroup();
  }
}

void Host::QueueKeys(std::span<const KeyCode> keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

void Host::DeliverKeys() {
  typingRun_.reset();
  while (!keys_.empty()) {
    const KeyCode key = keys_.front();
    keys_.pop_front();
    DeliverKey(key);
  }
  typingRun_.reset();
}

void Host::DeliverKey(KeyCode key) {
  const WindowHandle w = windows_.FrontHandle();
  HostEvent e = MakeEvent(kEventKey);
  e.key = KeyPart(key);
  e.modifiers = ModifierPart(key);
  const uint16_t result = DispatchEvent(w, e);
  EditorWindow *win = result == 0 ? windows_.Find(w) : nullptr;
  if (win) {
    TextBuffer &t = win->mutableText();
    const TextPos at = win->cursor();
    const bool selected = win->HasSelection();
    const size_t stepsBefore = t.UndoStepCount();
    const KeyCode applied = MakeKeyCode(e.key, e.modifiers);
    t.BeginUndoGroup();
    ApplyEditorKey(*win, applied);
    t.EndUndoGroup();
    // Characters typed one after another in one delivery are one undo step,
    // as a user's typed run is: a long KEYBOARD string keeps one step, not a
    // step a character.
    const bool typed = KindOfEditorKey(applied) == EditorKeyKind::Typing && t.UndoStepCount() == stepsBefore + 1;
    if (typed && !selected && typingRun_ && typingRun_->window == w && typingRun_->end == at) t.JoinLastTwoSteps();
    typingRun_ = typed ? std::optional<TypingRun>(TypingRun{w, win->cursor()}) : std::nullopt;
  } else {
    typingRun_.reset();
  }
  Settle();
  if (keyObserver_ && !insideLibrary()) keyObserver_(key);
}

void Host::PressKeys(std::span<const KeyCode> keys) {
  QueueKeys(keys);
  DeliverKeys();
}

void Host::PressKey(KeyCode key) {
  QueueKey(key);
  DeliverKeys();
}

void Host::MousePress() {
  HostEvent e = MakeEvent(kEventMousePress);
  DispatchEvent(windows_.FrontHandle(), e);
  Settle();
}

void Host::Idle(uint32_t ticks) {
  for (uint32_t i = 0; i < ticks; ++i) {
    machine_.AdvanceTicks(1);
    CallIdleRoutines();
    Settle();
  }
}

uint16_t Host::SendEvent(WindowHandle w, HostEvent &event) {
  const uint16_t result = DispatchEvent(w, event);
  Settle();
  return result;
}

std::optional<size_t> Host::TakeQueuedChoice() {
  if (choices_.empty()) return std::nullopt;
  const std::optional<size_t> choice = choices_.front();
  choices_.pop_front();
  return choice;
}

// ---- the host operations ------------------------------------------------------

int16_t Host::OpEditorEnv(WindowHandle w, EditorEnv *record, int16_t direction) {
  EditorWindow *win = windows_.Find(w);
  if (!win || !record) return 0;
  if (direction == 1) {
    win->FillEnv(*record);
    return 1;
  }
  if (direction == 0) {
    win->ApplyEnv(*record);
    return 1;
  }
  return 0;
}

uint32_t Host::OpEditorPos(WindowHandle w, uint32_t value, int16_t selector) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return 0;
  switch (selector) {
    case kPosSetCursor: win->MoveCursor(value); return win->cursor();
    case kPosLineStart: return win->text().LineStart(value);
    case kPosLineOf: return win->text().LineOfPos(value);
    case kPosGetCursor: return win->cursor();
    default: return 0;
  }
}

void Host::OpInsertText(WindowHandle w, const char *text, uint32_t length) {
  EditorWindow *win = windows_.Find(w);
  if (!win || length == 0) return;
  if (!text) {
    Fault("insert of no text (" + std::to_string(length) + " bytes)");
    return;
  }
  if (length > kMaxInsertLength) {
    Fault("insert of " + std::to_string(length) + " bytes refused");
    return;
  }
  win->InsertAtCursor(std::string_view(text, length));
}

void Host::OpCopyText(WindowHandle w, TextPos first, TextPos last, char *buffer) {
  EditorWindow *win = windows_.Find(w);
  if (!win || !buffer || last < first) return;
  // first..last inclusive may be the whole 32-bit range; the text is shorter.
  const uint64_t count = uint64_t{last} - first + 1;
  win->text().CopyTo(first, static_cast<ByteCount>(std::min<uint64_t>(count, win->Length())), buffer);
}

void Host::OpSelect(WindowHandle w, TextPos start, TextPos end) {
  if (EditorWindow *win = windows_.Find(w)) win->Select(start, end);
}

void Host::OpDeleteSelection(WindowHandle w) {
  if (EditorWindow *win = windows_.Find(w)) win->DeleteSelection();
}

void Host::OpClipboard(WindowHandle w, int16_t operation) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return;
  if (operation == kClipboardCopy) {
    if (win->HasSelection()) clipboard_ = win->SelectedText();
  } else if (operation == kClipboardPaste) {
    // At the cursor, as an insertion: a selection is left in the text.
    if (!clipboard_.empty()) win->InsertAtCursor(clipboard_);
  }
}

void Host::OpCommandMark(WindowHandle w, int16_t mark) {
  log_.commandMarks.push_back({w, mark});
  EditorWindow *win = windows_.Find(w);
  if (!win) return;
  if (mark == kMarkBegin) win->mutableText().BeginUndoGroup();
  if (mark == kMarkEnd) win->mutableText().EndUndoGroup();
}

int16_t Host::OpPosVisible(WindowHandle w, TextPos pos) {
  EditorWindow *win = windows_.Find(w);
  return win && win->PosVisible(pos) ? 1 : 0;
}

void Host::OpScrollTo(WindowHandle w, TextPos pos) {
  if (EditorWindow *win = windows_.Find(w)) win->ScrollTo(pos);
}

// The library's autosave: nobody to ask while the user types, so a file
// changed meanwhile is left alone (and the user told).
void Host::OpSaveEditor(WindowHandle w) { SaveWindow(w, nullptr, false); }

int16_t Host::OpCloseEditor(WindowHandle w, int16_t option) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return 0;
  constexpr int16_t kStillOpen = 1;
  if (option != kCloseWithoutAsking && win->modified()) {
    CloseAnswer answer = CloseAnswer::Save;
    if (confirmer_) {
      answer = confirmer_(*win);
    } else if (!closeAnswers_.empty()) {
      answer = closeAnswers_.front();
      closeAnswers_.pop_front();
    }
    if (answer == CloseAnswer::Cancel) return kStillOpen;
    if (answer == CloseAnswer::Save && !SaveWindow(w)) return kStillOpen;
  }
  CloseAndNote(w);
  return 0;
}

WindowHandle Host::OpOpenEditor(const char *fileName, int16_t mode) {
  if (!fileName) return 0;
  const std::string name(fileName, strnlen(fileName, kMaxFileName));
  FileStamp stamp;
  std::string error;
  std::optional<std::string> text = LoadText(name, &stamp, &error);
  if (!text) {
    Notice(error);
    return 0;
  }
  EditorWindow &w = OpenInFront(name, kProgramWindowKind, *text);
  w.SetOpenMode(mode);
  const WindowHandle handle = w.handle();
  diskStamps_[handle] = stamp;
  Settle();  // activates at once only when called from outside the library
  return handle;
}

void Host::OpWindowShow(WindowHandle w, int16_t how) {
  log_.windowShows.push_back({w, how});
  if (how == kShowBringToFront && windows_.BringToFront(w)) NoteActivation();
}

void Host::OpWindowText(WindowHandle w, const char *text) {
  EditorWindow *win = windows_.Find(w);
  if (!win || !text) return;
  win->SetLabel(std::string(text, strnlen(text, kMaxFileName)));
}

void Host::OpWindowPlace(WindowHandle w, int16_t column, int16_t row, int16_t mode) {
  log_.windowPlacements.push_back({w, column, row, mode});
  EditorWindow *win = windows_.Find(w);
  if (!win) return;
  if (mode == kPlaceMove) win->Move(column, row);
  if (mode == kPlaceSize) win->Resize(column, row);
}

int32_t Host::OpWindowMetric(WindowHandle w, int16_t selector) {
  const EditorWindow *win = windows_.Find(w);
  if (!win) return 0;
  const WindowGeometry &g = win->geometry();
  switch (selector) {
    case kMetricTopRow: return g.top;
    case kMetricBottomRow: return g.top + g.height - 1;
    case kMetricLeftColumn: return g.left;
    case kMetricRightColumn: return g.left + g.width - 1;
    default: return 0;
  }
}

uint16_t Host::OpReadKey() {
  if (keys_.empty() && keySource_) {
    if (const std::optional<KeyCode> k = keySource_(true)) keys_.push_back(*k);
  }
  if (keys_.empty()) return 0;
  const KeyCode key = keys_.front();
  keys_.pop_front();
  return BiosKeyWord(key);
}

std::string Host::LibraryText(const char *text) {
  if (!text) return {};
  // The longest text and its zero byte, no further.
  const size_t n = strnlen(text, kMaxLibraryText + 1);
  if (n <= kMaxLibraryText) return std::string(text, n);
  Fault("unterminated text from the library, cut to " + std::to_string(kMaxLibraryText) + " bytes");
  return std::string(text, kMaxLibraryText);
}

int16_t Host::OpExecute(const char *statement) {
  const std::string text = LibraryText(statement);
  if (statementDepth_ >= kMaxStatementDepth) {
    Fault("statement nested " + std::to_string(statementDepth_ + 1) + " deep refused: " + text);
    return 0;
  }
  log_.statements.push_back(text);
  if (!executor_) return 0;
  ++statementDepth_;
  const int16_t result = executor_(text);
  --statementDepth_;
  return result;
}

uint16_t Host::NextRoutineId() {
  // Ids run on and wrap; callers check RoutineIdsExhausted first.
  for (;;) {
    const uint16_t id = nextRoutineId_++;
    if (id != 0 && !Installed(eventHandlers_, id) && !Installed(idleRoutines_, id)) return id;
  }
}

bool Host::RoutineIdsExhausted() const {
  return eventHandlers_.size() + idleRoutines_.size() >= std::numeric_limits<uint16_t>::max();
}

uint16_t Host::OpInstallEventHandler(EventHandlerRoutine routine) {
  if (!routine || RoutineIdsExhausted()) return 0;
  const uint16_t id = NextRoutineId();
  eventHandlers_.push_back({id, routine, nullptr});
  return id;
}

uint16_t Host::OpInstallIdleRoutine(IdleRoutine routine) {
  if (!routine || RoutineIdsExhausted()) return 0;
  const uint16_t id = NextRoutineId();
  idleRoutines_.push_back({id, nullptr, routine});
  return id;
}

void Host::OpRemoveEventHandler(uint16_t id) {
  if (std::erase_if(eventHandlers_, [id](const Routine &r) { return r.id == id; }) == 0) {
    Fault("remove of unknown event handler " + std::to_string(id));
  }
}

void Host::OpRemoveIdleRoutine(uint16_t id) {
  if (std::erase_if(idleRoutines_, [id](const Routine &r) { return r.id == id; }) == 0) {
    Fault("remove of unknown idle routine " + std::to_string(id));
  }
}

void Host::OpReturnValue(const Value *value) {
  CallResult *frame = resultFrames_.empty() ? nullptr : resultFrames_.back();
  if (!frame) {
    Fault("result given outside a function call");
    return;
  }
  if (!value) {
    Fault("result without a value record");
    return;
  }
  frame->record = *value;
  ++frame->resultCount;
  switch (value->type) {
    case kValueInteger: frame->value = FoxValue::Int(value->integer); break;
    case kValueLogical: frame->value = FoxValue::Bool(value->length != 0); break;
    case kValueCharacter: {
      const std::string_view bytes = memory_.Bytes(value->handle);
      if (!memory_.IsLive(value->handle)) Fault("character result in unknown handle " + std::to_string(value->handle));
      frame->value = FoxValue::Text(std::string(bytes.substr(0, value->length)));
      break;
    }
    default: {
      FoxValue other;
      other.type = FoxValue::Type::Other;
      other.typeLetter = value->type;
      other.integer = value->integer;
      frame->value = other;
    }
  }
}

void Host::OpReturnString(const char *text) {
  CallResult *frame = resultFrames_.empty() ? nullptr : resultFrames_.back();
  if (!frame) {
    Fault("result given outside a function call");
    return;
  }
  if (!text) {
    Fault("character result without a text");
    return;
  }
  ++frame->resultCount;
  frame->value = FoxValue::Text(LibraryText(text));
}

void Host::OpAddPopupItem(PopupId popup, ItemId item, uint32_t value, const char *prompt) {
  popups_.AddItem(popup, item, value, LibraryText(prompt));
}

void Host::OpPopupState(PopupId popup, int16_t selector) {
  log_.popupStates.push_back({popup, selector});
  popups_.SetState(popup, selector);
  if (popupObserver_) popupObserver_(popup, selector);
}

void Host::OpPlacePopup(PopupId popup, int16_t column, int16_t row) {
  log_.popupPlacements.push_back({popup, column, row});
  popups_.Place(popup, column, row);
}

void Host::OpPopupItemText(PopupId popup, ItemId item, char *buffer, uint16_t bufferSize) {
  if (!buffer || bufferSize == 0) return;
  const Popup *p = popups_.Find(popup);
  const PopupItem *it = p ? p->FindItem(item) : nullptr;
  // An unknown item reads as an empty text (not a null view: memcpy takes none).
  const std::string_view text = it ? std::string_view(it->prompt) : std::string_view("");
  const size_t n = std::min<size_t>(text.size(), bufferSize - 1u);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

int16_t Host::OpRunPopup(PopupId *popup, ItemId *choice) {
  if (!popup || !choice) return 0;
  Popup *p = popups_.Find(*popup);
  if (!p) return 0;
  p->shown = true;
  std::optional<size_t> chosen = chooser_ ? chooser_(*p, *choice) : TakeQueuedChoice();
  p = popups_.Find(*popup);  // the chooser may have run anything
  if (!p) return 0;
  if (chosen && *chosen >= p->items.size()) chosen.reset();
  if (log_.keepPopupRuns) {
    PopupRunRecord run{*popup, {}, chosen};
    for (const PopupItem &item : p->items) run.items.push_back(item.prompt);
    log_.popupRuns.push_back(std::move(run));
  }
  if (!chosen) return 0;
  *choice = p->items[*chosen].id;
  return 1;
}

uint16_t Host::OpKeyboardPeek() {
  if (keys_.empty() && keySource_) {
    if (const std::optional<KeyCode> k = keySource_(false)) keys_.push_back(*k);
  }
  return keys_.empty() ? 0 : BiosKeyWord(keys_.front());
}

uint16_t Host::OpKeyboardTake() {
  const uint16_t word = OpKeyboardPeek();
  if (!keys_.empty()) keys_.pop_front();
  return word;
}

void Host::RecordExtraArgument(const char *operation, int16_t value) {
  log_.extraArguments.push_back({operation, value});
}

}  // namespace sim
