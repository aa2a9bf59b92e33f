// The one global state area of the library: fixed-size fields and tables,
// zero at load but for the documented defaults.
#pragma once

#include "abbrev/abbrev_state.h"
#include "editing/editing_state.h"
#include "frame/frame_state.h"
#include "host/host_state.h"
#include "host/state_flags.h"
#include "indent/indent_state.h"
#include "procs/procs_state.h"
#include "settings/settings_state.h"

namespace vorkdemo {

struct LibraryState {
  StateFlags flags;
  FrameState frame;
  HostState host;
  Settings settings;
  AbbrevState abbrev;
  EditingState editing;
  ProcsState procs;
  IndentCommandState indent;
};

extern LibraryState gLibrary;

// Puts the state back as it is at load; for tests that host the library in-process.
void ResetLibraryState();

}  // namespace vorkdemo
