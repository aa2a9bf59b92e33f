/*
 * Fills the tables of callbacks through which library code reaches the simulated host. Each entry
 * looks up the active Host at the moment of the call and passes its arguments to a method of the
 * host, its memory, its popups or its machine. The tables themselves hold no state, so they stay
 * valid while hosts come and go. With no host alive, a call does nothing and gives a zero value
 * or, for file faults, the named no-fault value. The DOS and Windows forms end in the same host
 * methods and differ by one argument, which the Windows forms record.
 */
#include "kit_callbacks.h"

#include "host.h"

namespace sim {
namespace {

// Forwards a callback to the Host alive, or gives a zero value without one.
template <typename Result, typename Body>
Result Forward(Body body) {
  // Asked anew on each call, so no pointer to a Host outlives the call that uses it.
  Host *h = Host::Active();
  if (!h) return Result{};
  // The body runs before Forward returns, so the callback's arguments, which the bodies capture by
  // reference, are still there. Its result is converted to Result, the type the caller names.
  return body(*h);
}

// For callbacks without a result: with no Host the call is dropped, and any buffer passed in is
// left as it was.
template <typename Body>
void ForwardVoid(Body body) {
  if (Host *h = Host::Active()) body(*h);
}

// Designated initializers must follow the order in which the struct declares its members, so a new
// callback goes at the matching place. The outer lambdas capture nothing; what they need comes
// from their arguments and Host::Active().
const HostCallbacks kCallbacks = {
    .version = kHostCallbacksVersion,
    // editor
    .EditorEnv = [](WindowHandle w, EditorEnv *record, int16_t direction) {
      // The record pointer goes on unchecked, as do the other pointers in this table except the
      // one of LocalTime. Handling a null is up to the host method.
      return Forward<int16_t>([&](Host &h) { return h.OpEditorEnv(w, record, direction); });
    },
    .EditorPos = [](WindowHandle w, uint32_t value, int16_t selector) {
      return Forward<uint32_t>([&](Host &h) { return h.OpEditorPos(w, value, selector); });
    },
    .InsertText = [](WindowHandle w, const char *text, uint32_t length) {
      ForwardVoid([&](Host &h) { h.OpInsertText(w, text, length); });
    },
    .CopyText = [](WindowHandle w, TextPos first, TextPos last, char *buffer) {
      // With no Host nothing is written to buffer, so a caller cannot count on a terminated string
      // there.
      ForwardVoid([&](Host &h) { h.OpCopyText(w, first, last, buffer); });
    },
    .Select = [](WindowHandle w, TextPos start, TextPos end) {
      ForwardVoid([&](Host &h) { h.OpSelect(w, start, end); });
    },
    .DeleteSelection = [](WindowHandle w, int16_t, int16_t) { ForwardVoid([&](Host &h) { h.OpDeleteSelection(w); }); },
    .Clipboard = [](WindowHandle w, int16_t operation) { ForwardVoid([&](Host &h) { h.OpClipboard(w, operation); }); },
    .CommandMark = [](WindowHandle w, int16_t mark) { ForwardVoid([&](Host &h) { h.OpCommandMark(w, mark); }); },
    .PosVisible = [](WindowHandle w, TextPos pos) {
      return Forward<int16_t>([&](Host &h) { return h.OpPosVisible(w, pos); });
    },
    .ScrollTo = [](WindowHandle w, TextPos pos, int16_t) { ForwardVoid([&](Host &h) { h.OpScrollTo(w, pos); }); },
    .SaveEditor = [](WindowHandle w, int16_t) { ForwardVoid([&](Host &h) { h.OpSaveEditor(w); }); },
    .CloseEditor = [](WindowHandle w, int16_t option) {
      return Forward<int16_t>([&](Host &h) { return h.OpCloseEditor(w, option); });
    },
    .OpenEditor = [](const char *fileName, int16_t mode) {
      // With no Host the handle is 0, the value ModifyCommand also gives when no window could be
      // opened.
      return Forward<WindowHandle>([&](Host &h) { return h.OpOpenEditor(fileName, mode); });
    },
    // windows
    .WindowShow = [](WindowHandle w, int16_t how) { ForwardVoid([&](Host &h) { h.OpWindowShow(w, how); }); },
    .WindowText = [](WindowHandle w, const char *text, int16_t) {
      // The last argument is accepted for the signature but does not reach the host. ScrollTo,
      // SaveEditor, DeleteSelection, ReadKey and CreatePopup drop arguments in the same way.
      ForwardVoid([&](Host &h) { h.OpWindowText(w, text); });
    },
    // keys and statements
    .ReadKey = [](int16_t, int16_t) { return Forward<uint16_t>([&](Host &h) { return h.OpReadKey(); }); },
    .Execute = [](const char *statement) { return Forward<int16_t>([&](Host &h) { return h.OpExecute(statement); }); },
    // routines
    .RemoveEventHandler = [](uint16_t id) { ForwardVoid([&](Host &h) { h.OpRemoveEventHandler(id); }); },
    .RemoveIdleRoutine = [](uint16_t id) { ForwardVoid([&](Host &h) { h.OpRemoveIdleRoutine(id); }); },
    // memory handles
    .AllocHandle = [](uint16_t size) { return Forward<MemHandle>([&](Host &h) { return h.memory().Alloc(size); }); },
    .FreeHandle = [](MemHandle m) { ForwardVoid([&](Host &h) { h.memory().Free(m); }); },
    .ResizeHandle = [](MemHandle m, uint16_t size) {
      // A missing Host gives 0 here, and the handle's block is not touched.
      return Forward<int16_t>([&](Host &h) { return h.memory().Resize(m, size); });
    },
    .LockHandle = [](MemHandle m) { ForwardVoid([&](Host &h) { h.memory().Lock(m); }); },
    .HandlePtr = [](MemHandle m) { return Forward<void *>([&](Host &h) { return h.memory().Ptr(m); }); },
    .UnlockHandle = [](MemHandle m) { ForwardVoid([&](Host &h) { h.memory().Unlock(m); }); },
    // results
    .ReturnValue = [](const Value *value) { ForwardVoid([&](Host &h) { h.OpReturnValue(value); }); },
    .ReturnString = [](const char *text) { ForwardVoid([&](Host &h) { h.OpReturnString(text); }); },
    // popups
    .NewId = [](uint32_t owner, int16_t selector) {
      // Goes straight to the popup store, as CreatePopup does, while the other popup callbacks
      // pass through Op methods of the Host.
      return Forward<uint32_t>([&](Host &h) { return h.popups().NewId(owner, selector); });
    },
    .CreatePopup = [](int16_t, PopupId popup) { ForwardVoid([&](Host &h) { h.popups().Create(popup); }); },
    .AddPopupItem = [](PopupId popup, ItemId item, uint32_t value, const char *prompt) {
      ForwardVoid([&](Host &h) { h.OpAddPopupItem(popup, item, value, prompt); });
    },
    .PopupState = [](PopupId popup, int16_t selector) {
      ForwardVoid([&](Host &h) { h.OpPopupState(popup, selector); });
    },
    .PopupItemText = [](PopupId popup, ItemId item, char *buffer, uint16_t bufferSize) {
      // The buffer's size travels with it, so the host method can keep within it. CopyText has no
      // such argument and depends on the caller's range and buffer agreeing.
      ForwardVoid([&](Host &h) { h.OpPopupItemText(popup, item, buffer, bufferSize); });
    },
    .RunPopup = [](PopupId *popup, ItemId *choice) {
      // Both pointers are handed on for the host to use. With no Host they are left as they were
      // and the result is 0, so a caller should set them beforehand if it reads them afterwards.
      return Forward<int16_t>([&](Host &h) { return h.OpRunPopup(popup, choice); });
    },
    // the machine
    .VideoColumns = [] { return Forward<uint16_t>([](Host &h) { return h.machine().VideoColumns(); }); },
    .VideoLastRow = [] { return Forward<uint16_t>([](Host &h) { return h.machine().VideoLastRow(); }); },
    .KeyboardShiftState = [] { return Forward<uint8_t>([](Host &h) { return h.machine().KeyboardShiftState(); }); },
    .KeyboardPeek = [] { return Forward<uint16_t>([](Host &h) { return h.OpKeyboardPeek(); }); },
    .KeyboardTake = [] { return Forward<uint16_t>([](Host &h) { return h.OpKeyboardTake(); }); },
    .LocalTime = [](LocalDateTime *now) {
      ForwardVoid([&](Host &h) {
        // The null test is made here because the result is stored by this lambda and not by a host
        // method. With a null pointer the clock is not read at all.
        if (now) *now = h.machine().LocalTime();
      });
    },
    .FileFault = [](int16_t operation, int32_t requested) {
      // Written out instead of using Forward so that the answer without a Host is kFileFaultNone
      // by name and does not depend on that constant being zero.
      Host *h = Host::Active();
      return h ? h->machine().FileFault(operation, requested) : static_cast<int32_t>(kFileFaultNone);
    },
};

// The forms without the further argument. A change in what these calls do belongs in the Op
// methods, where the Windows forms pick it up too.
const DosCallForms kDosForms = {
    .InstallEventHandler = [](EventHandlerRoutine routine) {
      return Forward<uint16_t>([&](Host &h) { return h.OpInstallEventHandler(routine); });
    },
    .InstallIdleRoutine = [](IdleRoutine routine) {
      return Forward<uint16_t>([&](Host &h) { return h.OpInstallIdleRoutine(routine); });
    },
    .PlacePopup = [](PopupId popup, int16_t column, int16_t row) {
      ForwardVoid([&](Host &h) { h.OpPlacePopup(popup, column, row); });
    },
    .WindowMetric = [](WindowHandle w, int16_t selector) {
      return Forward<int32_t>([&](Host &h) { return h.OpWindowMetric(w, selector); });
    },
    .WindowPlace = [](WindowHandle w, int16_t column, int16_t row, int16_t mode) {
      ForwardVoid([&](Host &h) { h.OpWindowPlace(w, column, row, mode); });
    },
};

// The Windows forms: the same, with the further argument recorded.
const WinCallForms kWinForms = {
    .InstallEventHandler = [](EventHandlerRoutine routine, int16_t extra) {
      return Forward<uint16_t>([&](Host &h) {
        // Recorded before the routine is installed, so the argument is noted whatever the
        // installation then gives. It does not affect the result.
        h.RecordExtraArgument("InstallEventHandler", extra);
        return h.OpInstallEventHandler(routine);
      });
    },
    .InstallIdleRoutine = [](IdleRoutine routine, int16_t extra) {
      return Forward<uint16_t>([&](Host &h) {
        // The name is the key under which the argument is recorded, so it should match the
        // member's name, as it does in each of these entries.
        h.RecordExtraArgument("InstallIdleRoutine", extra);
        return h.OpInstallIdleRoutine(routine);
      });
    },
    .PlacePopup = [](PopupId popup, int16_t column, int16_t row, int16_t extra) {
      ForwardVoid([&](Host &h) {
        // Only column and row reach OpPlacePopup, so a popup lands in the same place through
        // either form.
        h.RecordExtraArgument("PlacePopup", extra);
        h.OpPlacePopup(popup, column, row);
      });
    },
    .WindowMetric = [](WindowHandle w, int16_t selector, int16_t extra) {
      return Forward<int32_t>([&](Host &h) {
        // The metric depends on the window and selector alone; extra is kept for the record.
        h.RecordExtraArgument("WindowMetric", extra);
        return h.OpWindowMetric(w, selector);
      });
    },
    .WindowPlace = [](WindowHandle w, int16_t column, int16_t row, int16_t mode, int16_t extra) {
      ForwardVoid([&](Host &h) {
        // Here mode is passed on to the host as in the DOS form, and only the fifth argument is
        // set apart.
        h.RecordExtraArgument("WindowPlace", extra);
        h.OpWindowPlace(w, column, row, mode);
      });
    },
};

}  // namespace

// Gives a reference to a constant with static storage, so callers may keep it or its address for
// as long as the program runs. The same holds for the two below.
const HostCallbacks &KitCallbacks() { return kCallbacks; }
const DosCallForms &KitDosForms() { return kDosForms; }
const WinCallForms &KitWinForms() { return kWinForms; }

}  // namespace sim
