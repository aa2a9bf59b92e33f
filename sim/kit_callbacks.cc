/*
 * Fills the callback tables that the three functions at the end hand out. Each function entry is a
 * small lambda that looks up the active Host when called and passes its arguments on, to an Op
 * method or to the Host's memory, popups or machine. With no Host alive a call does nothing and
 * gives zero, or kFileFaultNone for the file fault query. Calls whose argument lists differ
 * between the DOS and Windows forms sit in two tables of their own.
 */
#include "kit_callbacks.h"

#include "host.h"

namespace sim {
namespace {

// Forwards a callback to the Host alive, or gives a zero value without one.
template <typename Result, typename Body>
Result Forward(Body body) {
  // Looked up on every call because the tables hold no Host of their own.
  Host *h = Host::Active();
  // Result{} is 0 for the integer results and a null pointer for the void * of the memory handle
  // lookup.
  if (!h) return Result{};
  // The body runs before Forward returns, which is why the lambdas below may capture their
  // parameters by reference.
  return body(*h);
}

template <typename Body>
void ForwardVoid(Body body) {
  // Kept apart from Forward, which needs a value to return. Without a Host the body is skipped, so
  // an output buffer keeps its old contents.
  if (Host *h = Host::Active()) body(*h);
}

// Entries match the fields of HostCallbacks by position, so a field added or moved there needs the
// same change here. Neighbours with the same parameters, such as the removals of event handlers
// and idle routines, are easy to swap unnoticed. An unnamed parameter belongs to the call's
// signature but is not passed to the Host.
const HostCallbacks kCallbacks = {
    kHostCallbacksVersion,
    // editor
    [](WindowHandle w, EditorEnv *record, int16_t direction) {
      return Forward<int16_t>([&](Host &h) { return h.OpEditorEnv(w, record, direction); });
    },
    [](WindowHandle w, uint32_t value, int16_t selector) {
      return Forward<uint32_t>([&](Host &h) { return h.OpEditorPos(w, value, selector); });
    },
    [](WindowHandle w, const char *text, uint32_t length) {
      ForwardVoid([&](Host &h) { h.OpInsertText(w, text, length); });
    },
    [](WindowHandle w, TextPos first, TextPos last, char *buffer) {
      ForwardVoid([&](Host &h) { h.OpCopyText(w, first, last, buffer); });
    },
    [](WindowHandle w, TextPos start, TextPos end) { ForwardVoid([&](Host &h) { h.OpSelect(w, start, end); }); },
    [](WindowHandle w, int16_t, int16_t) { ForwardVoid([&](Host &h) { h.OpDeleteSelection(w); }); },
    [](WindowHandle w, int16_t operation) { ForwardVoid([&](Host &h) { h.OpClipboard(w, operation); }); },
    [](WindowHandle w, int16_t mark) { ForwardVoid([&](Host &h) { h.OpCommandMark(w, mark); }); },
    [](WindowHandle w, TextPos pos) { return Forward<int16_t>([&](Host &h) { return h.OpPosVisible(w, pos); }); },
    [](WindowHandle w, TextPos pos, int16_t) { ForwardVoid([&](Host &h) { h.OpScrollTo(w, pos); }); },
    [](WindowHandle w, int16_t) { ForwardVoid([&](Host &h) { h.OpSaveEditor(w); }); },
    [](WindowHandle w, int16_t option) {
      return Forward<int16_t>([&](Host &h) { return h.OpCloseEditor(w, option); });
    },
    [](const char *fileName, int16_t mode) {
      return Forward<WindowHandle>([&](Host &h) { return h.OpOpenEditor(fileName, mode); });
    },
    // windows
    [](WindowHandle w, int16_t how) { ForwardVoid([&](Host &h) { h.OpWindowShow(w, how); }); },
    [](WindowHandle w, const char *text, int16_t) { ForwardVoid([&](Host &h) { h.OpWindowText(w, text); }); },
    // keys and statements
    [](int16_t, int16_t) { return Forward<uint16_t>([&](Host &h) { return h.OpReadKey(); }); },
    [](const char *statement) { return Forward<int16_t>([&](Host &h) { return h.OpExecute(statement); }); },
    // routines
    [](uint16_t id) { ForwardVoid([&](Host &h) { h.OpRemoveEventHandler(id); }); },
    [](uint16_t id) { ForwardVoid([&](Host &h) { h.OpRemoveIdleRoutine(id); }); },
    // memory handles
    [](uint16_t size) { return Forward<MemHandle>([&](Host &h) { return h.memory().Alloc(size); }); },
    [](MemHandle m) { ForwardVoid([&](Host &h) { h.memory().Free(m); }); },
    [](MemHandle m, uint16_t size) { return Forward<int16_t>([&](Host &h) { return h.memory().Resize(m, size); }); },
    [](MemHandle m) { ForwardVoid([&](Host &h) { h.memory().Lock(m); }); },
    [](MemHandle m) { return Forward<void *>([&](Host &h) { return h.memory().Ptr(m); }); },
    [](MemHandle m) { ForwardVoid([&](Host &h) { h.memory().Unlock(m); }); },
    // results
    [](const Value *value) { ForwardVoid([&](Host &h) { h.OpReturnValue(value); }); },
    [](const char *text) { ForwardVoid([&](Host &h) { h.OpReturnString(text); }); },
    // popups
    [](uint32_t owner, int16_t selector) {
      return Forward<uint32_t>([&](Host &h) { return h.popups().NewId(owner, selector); });
    },
    [](int16_t, PopupId popup) { ForwardVoid([&](Host &h) { h.popups().Create(popup); }); },
    [](PopupId popup, ItemId item, uint32_t value, const char *prompt) {
      ForwardVoid([&](Host &h) { h.OpAddPopupItem(popup, item, value, prompt); });
    },
    [](PopupId popup, int16_t selector) { ForwardVoid([&](Host &h) { h.OpPopupState(popup, selector); }); },
    [](PopupId popup, ItemId item, char *buffer, uint16_t bufferSize) {
      ForwardVoid([&](Host &h) { h.OpPopupItemText(popup, item, buffer, bufferSize); });
    },
    [](PopupId *popup, ItemId *choice) {
      // With no Host, *popup and *choice stay as they were and the result is 0.
      return Forward<int16_t>([&](Host &h) { return h.OpRunPopup(popup, choice); });
    },
    // the machine
    [] { return Forward<uint16_t>([](Host &h) { return h.machine().VideoColumns(); }); },
    [] { return Forward<uint16_t>([](Host &h) { return h.machine().VideoLastRow(); }); },
    [] { return Forward<uint8_t>([](Host &h) { return h.machine().KeyboardShiftState(); }); },
    [] { return Forward<uint16_t>([](Host &h) { return h.OpKeyboardPeek(); }); },
    [] { return Forward<uint16_t>([](Host &h) { return h.OpKeyboardTake(); }); },
    [](LocalDateTime *now) {
      ForwardVoid([&](Host &h) {
        // A null pointer is accepted; the clock is then not read at all.
        if (now) *now = h.machine().LocalTime();
      });
    },
    [](int16_t operation, int32_t requested) {
      // Not sent through Forward, so that the answer without a Host is kFileFaultNone by name,
      // whatever Result{} would give.
      Host *h = Host::Active();
      return h ? h->machine().FileFault(operation, requested) : static_cast<int32_t>(kFileFaultNone);
    },
};

// The five calls with one argument fewer than in kWinForms. Both tables reach the same Host
// methods, so behaviour common to both forms belongs in the Host.
const DosCallForms kDosForms = {
    [](EventHandlerRoutine routine) {
      return Forward<uint16_t>([&](Host &h) { return h.OpInstallEventHandler(routine); });
    },
    [](IdleRoutine routine) { return Forward<uint16_t>([&](Host &h) { return h.OpInstallIdleRoutine(routine); }); },
    [](PopupId popup, int16_t column, int16_t row) {
      ForwardVoid([&](Host &h) { h.OpPlacePopup(popup, column, row); });
    },
    [](WindowHandle w, int16_t selector) {
      return Forward<int32_t>([&](Host &h) { return h.OpWindowMetric(w, selector); });
    },
    [](WindowHandle w, int16_t column, int16_t row, int16_t mode) {
      ForwardVoid([&](Host &h) { h.OpWindowPlace(w, column, row, mode); });
    },
};

// The Windows forms: the same, with the further argument recorded.
const WinCallForms kWinForms = {
    [](EventHandlerRoutine routine, int16_t extra) {
      return Forward<uint16_t>([&](Host &h) {
        // Recorded before the operation starts, so the argument is already noted while it runs. It
        // has no part in the installation itself, which gets only the routine; with no Host
        // nothing is recorded.
        h.RecordExtraArgument("InstallEventHandler", extra);
        return h.OpInstallEventHandler(routine);
      });
    },
    [](IdleRoutine routine, int16_t extra) {
      return Forward<uint16_t>([&](Host &h) {
        h.RecordExtraArgument("InstallIdleRoutine", extra);
        return h.OpInstallIdleRoutine(routine);
      });
    },
    [](PopupId popup, int16_t column, int16_t row, int16_t extra) {
      ForwardVoid([&](Host &h) {
        h.RecordExtraArgument("PlacePopup", extra);
        h.OpPlacePopup(popup, column, row);
      });
    },
    [](WindowHandle w, int16_t selector, int16_t extra) {
      return Forward<int32_t>([&](Host &h) {
        h.RecordExtraArgument("WindowMetric", extra);
        return h.OpWindowMetric(w, selector);
      });
    },
    [](WindowHandle w, int16_t column, int16_t row, int16_t mode, int16_t extra) {
      ForwardVoid([&](Host &h) {
        h.RecordExtraArgument("WindowPlace", extra);
        h.OpWindowPlace(w, column, row, mode);
      });
    },
};

}  // namespace

// Callers get a reference to the one const table, not a copy, and it lasts until the program ends.
const HostCallbacks &KitCallbacks() { return kCallbacks; }
const DosCallForms &KitDosForms() { return kDosForms; }
const WinCallForms &KitWinForms() { return kWinForms; }

}  // namespace sim
