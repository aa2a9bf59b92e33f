/* HostEvent: the event record the host hands to the event handler and idle routine. */
#ifndef VORK_KIT_HOST_EVENT_H
#define VORK_KIT_HOST_EVENT_H

#include <stddef.h>
#include "kit_types.h"

enum { kHostEventSize = 26 };

enum { kEventIdle = 0, kEventMousePress = 1, kEventKey = 2, kEventActivate = 3 };

#pragma pack(push, 1)
typedef struct HostEvent {
  uint16_t kind;       /* 0 */
  uint32_t time;       /* 2: timer ticks, 18.2 a second */
  uint8_t reserved6[4];
  uint16_t key;        /* 10: character code, or 0x100 + scan code */
  uint8_t reserved12[12];
  uint16_t modifiers;  /* 24 */
} HostEvent;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(HostEvent) == kHostEventSize, "");
static_assert(offsetof(HostEvent, time) == 2, "");
static_assert(offsetof(HostEvent, key) == 10, "");
static_assert(offsetof(HostEvent, modifiers) == 24, "");
#endif

#endif
