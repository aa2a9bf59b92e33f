/* The table of host callbacks a binding receives when it is loaded.
   HostCallbacks holds every operation both hosts offer in the same form; the few
   operations whose call form differs between the MS-DOS and the Windows host
   (the Windows host takes one further argument) are in DosCallForms and
   WinCallForms. */
#ifndef VORK_KIT_HOST_CALLBACKS_H
#define VORK_KIT_HOST_CALLBACKS_H

#include "editor_env.h"
#include "host_event.h"
#include "value.h"

enum { kHostCallbacksVersion = 1 };

typedef uint16_t (*EventHandlerRoutine)(WindowHandle window, HostEvent *event);
typedef uint16_t (*IdleRoutine)(HostEvent *event);

typedef struct LocalDateTime {
  uint16_t year;   /* four digits */
  uint8_t month;   /* 1..12 */
  uint8_t day;     /* 1..31 */
  uint8_t hour;    /* 0..23 */
  uint8_t minute;
  uint8_t second;
  uint8_t hundredths;
} LocalDateTime;

/* File services the library reaches directly; the host may inject faults.
   FileFault answers, before an operation, how many bytes it may move:
   kFileFaultNone lets it run as asked, kFileFaultFail makes it fail, any other
   value n >= 0 cuts a read or write to n bytes. */
enum {
  kFileOpOpen = 1, kFileOpCreate, kFileOpSeek, kFileOpRead, kFileOpWrite, kFileOpClose, kFileOpDelete
};
enum { kFileFaultNone = -1, kFileFaultFail = -2 };

typedef struct HostCallbacks {
  uint16_t version; /* kHostCallbacksVersion */

  /* editor */
  int16_t (*EditorEnv)(WindowHandle w, struct EditorEnv *record, int16_t direction);
  uint32_t (*EditorPos)(WindowHandle w, uint32_t value, int16_t selector);
  void (*InsertText)(WindowHandle w, const char *text, uint32_t length);
  void (*CopyText)(WindowHandle w, TextPos first, TextPos last, char *buffer);
  void (*Select)(WindowHandle w, TextPos start, TextPos end);
  void (*DeleteSelection)(WindowHandle w, int16_t unused, int16_t one);
  void (*Clipboard)(WindowHandle w, int16_t operation);
  void (*CommandMark)(WindowHandle w, int16_t mark);
  int16_t (*PosVisible)(WindowHandle w, TextPos pos);
  void (*ScrollTo)(WindowHandle w, TextPos pos, int16_t zero);
  void (*SaveEditor)(WindowHandle w, int16_t one);
  int16_t (*CloseEditor)(WindowHandle w, int16_t option);
  WindowHandle (*OpenEditor)(const char *fileName, int16_t mode);

  /* windows */
  void (*WindowShow)(WindowHandle w, int16_t how);
  void (*WindowText)(WindowHandle w, const char *text, int16_t one);

  /* keys and statements */
  uint16_t (*ReadKey)(int16_t a, int16_t b);
  int16_t (*Execute)(const char *statement);

  /* routines */
  void (*RemoveEventHandler)(uint16_t id);
  void (*RemoveIdleRoutine)(uint16_t id);

  /* memory handles */
  MemHandle (*AllocHandle)(uint16_t size);
  void (*FreeHandle)(MemHandle h);
  int16_t (*ResizeHandle)(MemHandle h, uint16_t size);
  void (*LockHandle)(MemHandle h);
  void *(*HandlePtr)(MemHandle h);
  void (*UnlockHandle)(MemHandle h);

  /* results */
  void (*ReturnValue)(const Value *value);
  void (*ReturnString)(const char *text);

  /* popups */
  uint32_t (*NewId)(uint32_t owner, int16_t selector);
  void (*CreatePopup)(int16_t one, PopupId popup);
  void (*AddPopupItem)(PopupId popup, ItemId item, uint32_t value, const char *prompt);
  void (*PopupState)(PopupId popup, int16_t selector);
  void (*PopupItemText)(PopupId popup, ItemId item, char *buffer, uint16_t bufferSize);
  int16_t (*RunPopup)(PopupId *popup, ItemId *choice);

  /* the machine: what the PC's BIOS and DOS give the library */
  uint16_t (*VideoColumns)(void);     /* text columns */
  uint16_t (*VideoLastRow)(void);     /* number of the last text row */
  uint8_t (*KeyboardShiftState)(void); /* Caps Lock is bit 0x40 */
  uint16_t (*KeyboardPeek)(void);     /* scan code << 8 | character of the waiting key, 0 if none */
  uint16_t (*KeyboardTake)(void);     /* removes the waiting key and gives it */
  void (*LocalTime)(LocalDateTime *now);
  int32_t (*FileFault)(int16_t operation, int32_t requested); /* may be null: no faults */
} HostCallbacks;

typedef struct DosCallForms {
  uint16_t (*InstallEventHandler)(EventHandlerRoutine routine);
  uint16_t (*InstallIdleRoutine)(IdleRoutine routine);
  void (*PlacePopup)(PopupId popup, int16_t column, int16_t row);
  int32_t (*WindowMetric)(WindowHandle w, int16_t selector);
  void (*WindowPlace)(WindowHandle w, int16_t column, int16_t row, int16_t mode);
} DosCallForms;

typedef struct WinCallForms {
  uint16_t (*InstallEventHandler)(EventHandlerRoutine routine, int16_t extra);
  uint16_t (*InstallIdleRoutine)(IdleRoutine routine, int16_t extra);
  void (*PlacePopup)(PopupId popup, int16_t column, int16_t row, int16_t extra);
  int32_t (*WindowMetric)(WindowHandle w, int16_t selector, int16_t extra);
  void (*WindowPlace)(WindowHandle w, int16_t column, int16_t row, int16_t mode, int16_t extra);
} WinCallForms;

#endif
