// The Host operations: the library's view of its host, over the callback table
// the binding received at load. The build's call forms (the Windows host's
// extra argument) are supplied by the binding and hidden here.
#pragma once

#include <cstdint>

#include "host/host_arguments.h"
#include "kit/host_callbacks.h"

namespace vorkdemo {

// What differs between the two builds, supplied by the binding at load.
struct BuildCallForms {
  uint16_t (*installEventHandler)(EventHandlerRoutine routine);
  uint16_t (*installIdleRoutine)(IdleRoutine routine);
  void (*placePopup)(PopupId popup, int16_t column, int16_t row);
  int32_t (*windowMetric)(WindowHandle w, int16_t selector);
  void (*windowPlace)(WindowHandle w, int16_t column, int16_t row, int16_t mode);
  int16_t popupRowOffset;  // rows below a window's top row where popups and the peek window go
};

void AttachHost(const HostCallbacks *host, const BuildCallForms *forms);
const HostCallbacks &Host();
const BuildCallForms &BuildForms();

int16_t HostEditorEnv(WindowHandle w, EditorEnv *record, int16_t direction);
uint32_t HostEditorPos(WindowHandle w, uint32_t value, int16_t selector);
void HostInsertText(WindowHandle w, const char *text, uint32_t length);
void HostCopyText(WindowHandle w, TextPos first, TextPos last, char *buffer);
void HostSelect(WindowHandle w, TextPos start, TextPos end);
void HostDeleteSelection(WindowHandle w);
void HostClipboard(WindowHandle w, int16_t operation);
void HostCommandMark(WindowHandle w, int16_t mark);
int16_t HostPosVisible(WindowHandle w, TextPos pos);
void HostScrollTo(WindowHandle w, TextPos pos);
void HostSaveEditor(WindowHandle w);
int16_t HostCloseEditor(WindowHandle w, int16_t option);
WindowHandle HostOpenEditor(const char *fileName, int16_t mode);
void HostWindowShow(WindowHandle w, int16_t how);
void HostWindowText(WindowHandle w, const char *text);
void HostWindowPlace(WindowHandle w, int16_t column, int16_t row, int16_t mode);
int32_t HostWindowMetric(WindowHandle w, int16_t selector);
uint16_t HostReadKey();
void HostExecute(const char *statement);
uint16_t HostInstallEventHandler(EventHandlerRoutine routine);
uint16_t HostInstallIdleRoutine(IdleRoutine routine);
void HostRemoveEventHandler(uint16_t id);
void HostRemoveIdleRoutine(uint16_t id);
MemHandle HostAllocHandle(uint16_t size);
void HostFreeHandle(MemHandle h);
int16_t HostResizeHandle(MemHandle h, uint16_t size);
void HostLockHandle(MemHandle h);
void *HostHandlePtr(MemHandle h);
void HostUnlockHandle(MemHandle h);
void HostReturnValue(const Value &value);
void HostReturnString(const char *text);
uint32_t HostNewId(uint32_t owner, int16_t selector);
void HostCreatePopup(PopupId popup);
void HostAddPopupItem(PopupId popup, ItemId item, const char *prompt);
void HostPopupState(PopupId popup, int16_t selector);
void HostPlacePopup(PopupId popup, int16_t column, int16_t row);
void HostPopupItemText(PopupId popup, ItemId item, char *buffer, uint16_t bufferSize);
int16_t HostRunPopup(PopupId &popup, ItemId &choice);

}  // namespace vorkdemo
