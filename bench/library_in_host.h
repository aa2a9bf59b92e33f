// The benchmarks' starting point: a fresh library, hosted in-process by the
// stand-in through the DOS binding linked into the benchmark, switched on.
#pragma once

#include "kit/dos_library_header.h"
#include "library_state.h"
#include "sim/host.h"

extern "C" const DosLibraryHeader LibraryHeader;

// False when the library did not load or switch on.
inline bool SwitchOnLibraryIn(sim::Host &host) {
  vorkdemo::ResetLibraryState();
  return host.LoadLibrary(&LibraryHeader) && host.Call("VORKON").called;
}
