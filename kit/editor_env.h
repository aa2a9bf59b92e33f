/* EditorEnv: the host's 248-byte editor-environment record, copied byte-exact.
   Only the fields the library relies on are named; the rest is the host's. */
#ifndef VORK_KIT_EDITOR_ENV_H
#define VORK_KIT_EDITOR_ENV_H

#include <stddef.h>
#include "kit_types.h"

enum { kEditorFileNameSize = 130, kEditorEnvSize = 248 };

#pragma pack(push, 1)
typedef struct EditorEnv {
  char fileName[kEditorFileNameSize]; /* 0x00, zero-terminated */
  uint32_t textLength;                /* 0x82 */
  uint8_t reserved86[2];
  uint16_t modified;                  /* 0x88 */
  uint16_t option8A;                  /* 0x8A */
  uint8_t reserved8C[8];
  uint16_t option94;                  /* 0x94 */
  uint8_t reserved96[4];
  uint16_t option9A;                  /* 0x9A */
  uint8_t reserved9C[4];
  uint16_t optionA0;                  /* 0xA0 */
  uint32_t selStart;                  /* 0xA2 */
  uint32_t selEnd;                    /* 0xA6, exclusive */
  uint32_t furtherPos;                /* 0xAA */
  uint16_t optionAE;                  /* 0xAE */
  uint16_t optionB0;                  /* 0xB0 */
  uint8_t reservedB2[0x44];
  uint16_t kind;                      /* 0xF6: 0 command window, 1 program editing window */
} EditorEnv;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(EditorEnv) == kEditorEnvSize, "EditorEnv is 248 bytes");
static_assert(offsetof(EditorEnv, textLength) == 0x82, "");
static_assert(offsetof(EditorEnv, modified) == 0x88, "");
static_assert(offsetof(EditorEnv, option8A) == 0x8A, "");
static_assert(offsetof(EditorEnv, option94) == 0x94, "");
static_assert(offsetof(EditorEnv, option9A) == 0x9A, "");
static_assert(offsetof(EditorEnv, optionA0) == 0xA0, "");
static_assert(offsetof(EditorEnv, selStart) == 0xA2, "");
static_assert(offsetof(EditorEnv, selEnd) == 0xA6, "");
static_assert(offsetof(EditorEnv, furtherPos) == 0xAA, "");
static_assert(offsetof(EditorEnv, optionAE) == 0xAE, "");
static_assert(offsetof(EditorEnv, optionB0) == 0xB0, "");
static_assert(offsetof(EditorEnv, kind) == 0xF6, "");
#endif

#endif
