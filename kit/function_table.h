/* The function table a library presents to its host: a list header and its entries. */
#ifndef VORK_KIT_FUNCTION_TABLE_H
#define VORK_KIT_FUNCTION_TABLE_H

#include "value.h"

typedef void (*LibraryRoutine)(ParameterBlock *parameters);

/* A parameter count of kReleaseEntryCount marks the routine the host calls when
   it releases the library. */
enum { kReleaseEntryCount = -3 };

typedef struct FunctionEntry {
  const char *name;
  LibraryRoutine routine;
  int16_t parameterCount;
  const char *descriptor;
} FunctionEntry;

typedef struct FunctionTable {
  const struct FunctionTable *next; /* a further table: none in this library */
  int16_t count;
  const FunctionEntry *entries;
} FunctionTable;

#endif
