/*
 * Forwards each library operation to the host through one of two routes. Most go through the
 * callback table; popup and window placement, window metrics and the installing of routines go
 * through the build's call forms, because those differ between builds. Both routes live in the
 * shared library state and are set by AttachHost, which must run before any other operation. The
 * wrappers add fixed arguments where the host wants more than the library chooses, and they check
 * nothing themselves.
 */
#include "host/host.h"

#include "library_state.h"

namespace vorkdemo {

// The callback table is kept by pointer and must stay valid as long as operations are called. The
// forms are copied, so the caller's record may go away afterwards.
void AttachHost(const HostCallbacks *host, const BuildCallForms *forms) {
  gLibrary.host.link.callbacks = host;
  gLibrary.host.link.forms = *forms;
}

// Dereferences the stored pointer, which is null until AttachHost has run.
const HostCallbacks &Host() { return *gLibrary.host.link.callbacks; }
const BuildCallForms &BuildForms() { return gLibrary.host.link.forms; }

namespace {
// Fixed arguments the host expects where the call carries no choice of ours.
constexpr int16_t kDeleteSelectionUnused = 0;
// Follows the unused zero in DeleteSelection, so the host receives the window, 0, 1.
constexpr int16_t kDeleteSelectionOne = 1;
constexpr int16_t kScrollToZero = 0;
constexpr int16_t kSaveEditorOne = 1;
constexpr int16_t kWindowTextOne = 1;
constexpr int16_t kReadKeyArgument = 0;
constexpr int16_t kCreatePopupOne = 1;
// Passed between the item id and the prompt for every popup item, so items can't be told apart by
// it.
constexpr uint32_t kPopupItemValue = 0xFFFE;
}  // namespace

int16_t HostEditorEnv(WindowHandle w, EditorEnv *record, int16_t direction) {
  return Host().EditorEnv(w, record, direction);
}
uint32_t HostEditorPos(WindowHandle w, uint32_t value, int16_t selector) {
  return Host().EditorPos(w, value, selector);
}
void HostInsertText(WindowHandle w, const char *text, uint32_t length) { Host().InsertText(w, text, length); }
// No buffer size is passed, so the caller must provide room for the whole range from first to
// last. HostPopupItemText, by contrast, tells the host its limit.
void HostCopyText(WindowHandle w, TextPos first, TextPos last, char *buffer) {
  Host().CopyText(w, first, last, buffer);
}
void HostSelect(WindowHandle w, TextPos start, TextPos end) { Host().Select(w, start, end); }
void HostDeleteSelection(WindowHandle w) {
  Host().DeleteSelection(w, kDeleteSelectionUnused, kDeleteSelectionOne);
}
void HostClipboard(WindowHandle w, int16_t operation) { Host().Clipboard(w, operation); }
void HostCommandMark(WindowHandle w, int16_t mark) { Host().CommandMark(w, mark); }
int16_t HostPosVisible(WindowHandle w, TextPos pos) { return Host().PosVisible(w, pos); }
void HostScrollTo(WindowHandle w, TextPos pos) { Host().ScrollTo(w, pos, kScrollToZero); }
void HostSaveEditor(WindowHandle w) { Host().SaveEditor(w, kSaveEditorOne); }
int16_t HostCloseEditor(WindowHandle w, int16_t option) { return Host().CloseEditor(w, option); }
WindowHandle HostOpenEditor(const char *fileName, int16_t mode) { return Host().OpenEditor(fileName, mode); }
void HostWindowShow(WindowHandle w, int16_t how) { Host().WindowShow(w, how); }
void HostWindowText(WindowHandle w, const char *text) { Host().WindowText(w, text, kWindowTextOne); }
// Column comes before row, and mode decides whether the pair is a position or a size.
void HostWindowPlace(WindowHandle w, int16_t column, int16_t row, int16_t mode) {
  BuildForms().windowPlace(w, column, row, mode);
}
int32_t HostWindowMetric(WindowHandle w, int16_t selector) { return BuildForms().windowMetric(w, selector); }
// The same zero serves for both arguments.
uint16_t HostReadKey() { return Host().ReadKey(kReadKeyArgument, kReadKeyArgument); }
void HostExecute(const char *statement) { Host().Execute(statement); }
// The id returned here is what HostRemoveEventHandler needs later, so the caller has to keep it.
// The idle routine's id works the same way.
uint16_t HostInstallEventHandler(EventHandlerRoutine routine) { return BuildForms().installEventHandler(routine); }
uint16_t HostInstallIdleRoutine(IdleRoutine routine) { return BuildForms().installIdleRoutine(routine); }
void HostRemoveEventHandler(uint16_t id) { Host().RemoveEventHandler(id); }
void HostRemoveIdleRoutine(uint16_t id) { Host().RemoveIdleRoutine(id); }
// The size is 16 bits wide, so a larger count is cut without notice: 65,536 would arrive as 0.
// CappedBlockSize keeps a request within 65,535.
MemHandle HostAllocHandle(uint16_t size) { return Host().AllocHandle(size); }
void HostFreeHandle(MemHandle h) { Host().FreeHandle(h); }
int16_t HostResizeHandle(MemHandle h, uint16_t size) { return Host().ResizeHandle(h, size); }
void HostLockHandle(MemHandle h) { Host().LockHandle(h); }
// Returns an untyped pointer, so the caller must cast it to what the block holds.
void *HostHandlePtr(MemHandle h) { return Host().HandlePtr(h); }
void HostUnlockHandle(MemHandle h) { Host().UnlockHandle(h); }
void HostReturnValue(const Value &value) { Host().ReturnValue(&value); }
void HostReturnString(const char *text) { Host().ReturnString(text); }
uint32_t HostNewId(uint32_t owner, int16_t selector) { return Host().NewId(owner, selector); }
// The fixed argument comes before the popup id here, while the other popup calls put the id first.
void HostCreatePopup(PopupId popup) { Host().CreatePopup(kCreatePopupOne, popup); }
void HostAddPopupItem(PopupId popup, ItemId item, const char *prompt) {
  Host().AddPopupItem(popup, item, kPopupItemValue, prompt);
}
void HostPopupState(PopupId popup, int16_t selector) { Host().PopupState(popup, selector); }
void HostPlacePopup(PopupId popup, int16_t column, int16_t row) { BuildForms().placePopup(popup, column, row); }
void HostPopupItemText(PopupId popup, ItemId item, char *buffer, uint16_t bufferSize) {
  Host().PopupItemText(popup, item, buffer, bufferSize);
}
// Both arguments are references whose addresses go to the host, so the caller's own variables can
// be changed by the call. They must be real variables, not temporaries.
int16_t HostRunPopup(PopupId &popup, ItemId &choice) { return Host().RunPopup(&popup, &choice); }

}  // namespace vorkdemo
