/* The MS-DOS library header: the host finds it as the exported data symbol
   kDosLibraryHeaderSymbol, checks the signature and reads the function table
   through it. */
#ifndef VORK_KIT_DOS_LIBRARY_HEADER_H
#define VORK_KIT_DOS_LIBRARY_HEADER_H

#include "function_table.h"
#include "host_callbacks.h"

#define kDosLibraryHeaderSymbol "LibraryHeader"
#define kDosLibrarySignature "FAPI"

typedef struct DosLibraryHeader {
  char signature[4]; /* "FAPI", not terminated */
  uint16_t kitVersion; /* kHostCallbacksVersion */
  const FunctionTable *table;
  /* the host hands over its callbacks before it calls any routine */
  void (*attach)(const HostCallbacks *host, const DosCallForms *forms);
} DosLibraryHeader;

#endif
