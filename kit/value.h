/* Value: the host's 20-byte value record for parameters and results, and the
   parameter block a routine receives (a 16-bit count, then the records). */
#ifndef VORK_KIT_VALUE_H
#define VORK_KIT_VALUE_H

#include <stddef.h>
#include "kit_types.h"

enum { kValueSize = 20, kMaxParameters = 3 };

/* type letters */
enum { kValueInteger = 'I', kValueLogical = 'L', kValueCharacter = 'C' };

#pragma pack(push, 1)
typedef struct Value {
  char type;          /* 0: 'I', 'L' or 'C' */
  uint8_t reserved1;
  uint16_t width;     /* 2 */
  uint16_t length;    /* 4: text length of 'C'; the flag of 'L' (non-zero = true) */
  int32_t integer;    /* 6 */
  uint8_t reserved10[8];
  MemHandle handle;   /* 18: the text of 'C' */
} Value;

typedef struct ParameterBlock {
  uint16_t count;
  Value values[kMaxParameters];
} ParameterBlock;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(Value) == kValueSize, "Value is 20 bytes");
static_assert(offsetof(Value, width) == 2, "");
static_assert(offsetof(Value, length) == 4, "");
static_assert(offsetof(Value, integer) == 6, "");
static_assert(offsetof(Value, handle) == 18, "");
static_assert(offsetof(ParameterBlock, values) == 2, "");
#endif

#endif
