#include "frame/lifecycle.h"

#include "abbrev/abbreviation_table.h"
#include "editing/scraps.h"
#include "editor/popups.h"
#include "frame/event_handler.h"
#include "frame/idle_routine.h"
#include "host/host.h"
#include "host/return_values.h"
#include "library_state.h"

namespace vorkdemo {

bool SwitchOn() {
  if (TestFlag(kEnhancementsOn)) return false;
  // The ids are kept because SwitchOff needs them to remove the same routines.
  gLibrary.frame.idleRoutineId = HostInstallIdleRoutine(LibraryIdleRoutine);
  gLibrary.frame.eventHandlerId = HostInstallEventHandler(LibraryEventHandler);
  CreateScraps();
  CreateBusyIndicator();
  SetFlag(kEnhancementsOn);
  return true;
}

namespace {
void FreeTableAndExpansion() {
  // A zero handle means no table is loaded; kExpandOnSpace is then left as it is.
  if (gLibrary.abbrev.tableHandle == 0) return;
  FreeAbbreviationTable();
  ClearFlag(kExpandOnSpace);
}
}  // namespace

bool SwitchOff() {
  if (!TestFlag(kEnhancementsOn)) return false;
  // The routines go first: neither may run on a table already freed.
  HostRemoveIdleRoutine(gLibrary.frame.idleRoutineId);
  HostRemoveEventHandler(gLibrary.frame.eventHandlerId);
  FreeTableAndExpansion();
  FreeScraps();
  ReleaseBusyIndicator();
  ClearFlag(kEnhancementsOn);
  return true;
}

void VORKON(ParameterBlock *) { ReturnLogical(SwitchOn()); }
void VORKOFF(ParameterBlock *) { ReturnLogical(SwitchOff()); }

void ReleaseLibrary(ParameterBlock *) {
  // Taken before the extra cleanup, so the caller learns whether the enhancements were on.
  const bool wasOn = SwitchOff();
  // A table loaded while switched off would outlive the library in the host.
  FreeTableAndExpansion();
  ReturnLogical(wasOn);
}
void VORKVER(ParameterBlock *) { ReturnText(kVersionText); }

}  // namespace vorkdemo
