/* Scalar types shared by the library and its host. */
#ifndef VORK_KIT_TYPES_H
#define VORK_KIT_TYPES_H

#include <stdint.h>

typedef uint32_t WindowHandle; /* 0 = none */
typedef uint32_t TextPos;      /* character offset from the start of a window's text */
typedef uint16_t KeyCode;      /* key code OR modifier bits */
typedef uint16_t MemHandle;    /* host memory handle, 0 = none / failure */
typedef uint32_t PopupId;
typedef uint32_t ItemId;

enum {
  kModShift = 0x1000,
  kModCtrl = 0x2000,
  kModAlt = 0x4000,
  kScanKeyBase = 0x100 /* key codes of keys without a character: 0x100 + scan code */
};

#endif
