// Host: the host operations, as the kit's callbacks reach them.
#include "host.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "key_code.h"

namespace sim {
namespace {

// Longest file name read from the library.
constexpr size_t kMaxFileName = 4096;

}  // namespace

// Direction 1 copies the window's settings into the record and 0 applies the record to the window.
// Another direction touches neither and returns 0, as an unknown window or a null record does.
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
    // Returns the cursor as the window holds it after the move, not the requested value, so the
    // caller sees where it really landed.
    case kPosSetCursor: win->MoveCursor(value); return win->cursor();
    case kPosLineStart: return win->text().LineStart(value);
    case kPosLineOf: return win->text().LineOfPos(value);
    case kPosGetCursor: return win->cursor();
    default: return 0;
  }
}

void Host::OpInsertText(WindowHandle w, const char *text, uint32_t length) {
  EditorWindow *win = windows_.Find(w);
  // Tested before the text pointer, so an insert of zero bytes is quietly ignored even with a null
  // text; only a null text with a length is a fault.
  if (!win || length == 0) return;
  if (!text) {
    Fault("insert of no text (" + std::to_string(length) + " bytes)");
    return;
  }
  // Checked before the view is built, so an oversized insert is refused whole rather than cut, and
  // none of its bytes are read.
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
  // Both ends count: first 10 and last 14 ask for 5 bytes. The range 0 to 0xFFFFFFFF gives
  // 4294967296, which would wrap to 0 in 32 bits, hence the 64-bit count and the limit before the
  // cast.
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
    // With nothing selected, a copy keeps the earlier clipboard contents.
    if (win->HasSelection()) clipboard_ = win->SelectedText();
  } else if (operation == kClipboardPaste) {
    // At the cursor, as an insertion: a selection is left in the text.
    if (!clipboard_.empty()) win->InsertAtCursor(clipboard_);
  }
}

// Marks are logged even for an unknown window. A group begun here and never ended is closed by
// Settle once the library has returned, so it can't swallow later edits.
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
void Host::OpSaveEditor(WindowHandle w) { AutosaveWindow(w); }

// Returns 0 when the window is closed or was not there, and 1 when it stays open. An unmodified
// window, or the option to close without asking, skips the question.
int16_t Host::OpCloseEditor(WindowHandle w, int16_t option) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return 0;
  constexpr int16_t kStillOpen = 1;
  if (option != kCloseWithoutAsking && win->modified()) {
    // Save stands when there is neither a confirmer nor a queued answer. The confirmer takes
    // precedence and leaves the queue untouched.
    CloseAnswer answer = CloseAnswer::Save;
    if (hooks_.closeConfirmer) {
      answer = hooks_.closeConfirmer(*win);
    } else if (!closeAnswers_.empty()) {
      answer = closeAnswers_.front();
      closeAnswers_.pop_front();
    }
    if (answer == CloseAnswer::Cancel) return kStillOpen;
    // A failed save keeps the window open, so the changed text is not lost. Any answer other than
    // Cancel and Save falls through and closes without saving.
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
  EditorWindow &w = OpenInFront(name, kProgramWindowKind, TextBuffer(*text));
  w.SetOpenMode(mode);
  // Taken before Settle, whose activation handlers can close windows; the reference w must not be
  // used after that call.
  const WindowHandle handle = w.handle();
  SetDiskStamp(handle, stamp);
  Settle();  // activates at once only when called from outside the library
  return handle;
}

// The activation is only noted, and only if the window was found and raised. No handlers run from
// here, since the call normally comes from inside the library.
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
  // The same two numbers serve as a position here and as a size in the next mode.
  if (mode == kPlaceMove) win->Move(column, row);
  if (mode == kPlaceSize) win->Resize(column, row);
}

int32_t Host::OpWindowMetric(WindowHandle w, int16_t selector) {
  const EditorWindow *win = windows_.Find(w);
  if (!win) return 0;
  const WindowGeometry &g = win->geometry();
  switch (selector) {
    case kMetricTopRow: return g.top;
    // Rows and columns are inclusive: top 5 with height 10 gives bottom row 14.
    case kMetricBottomRow: return g.top + g.height - 1;
    case kMetricLeftColumn: return g.left;
    case kMetricRightColumn: return g.left + g.width - 1;
    default: return 0;
  }
}

// Takes from the queue that DeliverKeys is emptying, so a routine called for one key can consume
// those after it. Keys taken this way reach neither the event handlers nor the editor. An empty
// queue asks the key source with true, where the peek passes false.
uint16_t Host::OpReadKey() {
  if (keys_.empty() && hooks_.keySource) {
    if (const std::optional<KeyCode> k = hooks_.keySource(true)) keys_.push_back(*k);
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
  // The scan goes one byte past the limit to tell the cases apart: a text of exactly
  // kMaxLibraryText bytes still shows its zero and is returned whole, while a count one higher
  // means no zero was found.
  if (n <= kMaxLibraryText) return std::string(text, n);
  Fault("unterminated text from the library, cut to " + std::to_string(kMaxLibraryText) + " bytes");
  return std::string(text, kMaxLibraryText);
}

int16_t Host::OpExecute(const char *statement) {
  const std::string text = LibraryText(statement);
  // Refused statements are not logged as run. The depth counts executors still at work, because a
  // statement can lead back into this operation.
  if (statementDepth_ >= kMaxStatementDepth) {
    Fault("statement nested " + std::to_string(statementDepth_ + 1) + " deep refused: " + text);
    return 0;
  }
  log_.statements.push_back(text);
  if (!hooks_.executor) return 0;
  ++statementDepth_;
  const int16_t result = hooks_.executor(text);
  --statementDepth_;
  return result;
}

uint16_t Host::NextRoutineId() {
  // Ids run on and wrap; callers check RoutineIdsExhausted first.
  for (;;) {
    const uint16_t id = nextRoutineId_++;
    // Zero is skipped because the installers return it for failure. Both lists are searched, so an
    // id is unique across event handlers and idle routines; after 65535 the count passes 0 and
    // tries 1.
    if (id != 0 && !Installed(eventHandlers_, id) && !Installed(idleRoutines_, id)) return id;
  }
}

bool Host::RoutineIdsExhausted() const {
  // There are 65535 nonzero ids. With all of them taken, the search in NextRoutineId would never
  // end.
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

// A handler may remove itself or another during an event: DispatchEvent walks a copy and checks
// this list before each call. The id of an idle routine is unknown here and faults.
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
  // The innermost library call owns the top frame. Event and idle calls push a null one, so a
  // result given there faults instead of reaching an outer function call.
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
  // Counts each result given; a later one replaces the value of an earlier one.
  ++frame->resultCount;
  switch (value->type) {
    case kValueInteger: frame->value = FoxValue::Int(value->integer); break;
    // A logical keeps its truth in the length field, not in the integer.
    case kValueLogical: frame->value = FoxValue::Bool(value->length != 0); break;
    case kValueCharacter: {
      const std::string_view bytes = memory_.Bytes(value->handle);
      if (!memory_.IsLive(value->handle)) Fault("character result in unknown handle " + std::to_string(value->handle));
      // Cut to the bytes the handle holds: length 10 on a 4-byte block gives 4. An unknown handle
      // has faulted by now, but the result is still set.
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
  // Counted as in OpReturnValue, but frame->record is not written, as there is no value record to
  // keep.
  ++frame->resultCount;
  frame->value = FoxValue::Text(LibraryText(text));
}

void Host::OpAddPopupItem(PopupId popup, ItemId item, uint32_t value, const char *prompt) {
  popups_.AddItem(popup, item, value, LibraryText(prompt));
}

void Host::OpPopupState(PopupId popup, int16_t selector) {
  log_.popupStates.push_back({popup, selector});
  popups_.SetState(popup, selector);
  // Told last, so an observer that looks at the popup finds the new state.
  if (hooks_.popupObserver) hooks_.popupObserver(popup, selector);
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
  // One byte is kept for the zero: a buffer of 5 takes "Dele" from "Delete". The early return for
  // size 0 keeps the subtraction from going below zero.
  const size_t n = std::min<size_t>(text.size(), bufferSize - 1u);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

// Returns 1 and writes the item's id to *choice, or returns 0 and leaves *choice as it was.
int16_t Host::OpRunPopup(PopupId *popup, ItemId *choice) {
  if (!popup || !choice) return 0;
  Popup *p = popups_.Find(*popup);
  if (!p) return 0;
  p->shown = true;
  std::optional<size_t> chosen = hooks_.popupChooser ? hooks_.popupChooser(*p, *choice) : TakeQueuedChoice();
  p = popups_.Find(*popup);  // the chooser may have run anything
  if (!p) return 0;
  // Checked against the items as they stand after the chooser ran, since the list may have shrunk:
  // with 3 items, index 3 counts as no choice. The run record below then shows it that way too.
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

// A key fetched from the source goes into the queue, so the next peek or take sees the same key.
uint16_t Host::OpKeyboardPeek() {
  if (keys_.empty() && hooks_.keySource) {
    if (const std::optional<KeyCode> k = hooks_.keySource(false)) keys_.push_back(*k);
  }
  return keys_.empty() ? 0 : BiosKeyWord(keys_.front());
}

uint16_t Host::OpKeyboardTake() {
  const uint16_t word = OpKeyboardPeek();
  // The peek left its key at the front, so this removes the very key whose word is returned.
  if (!keys_.empty()) keys_.pop_front();
  return word;
}

void Host::RecordExtraArgument(const char *operation, int16_t value) {
  log_.extraArguments.push_back({operation, value});
}

}  // namespace sim
