#include "host/lifecycle.h"

#include "host/commands.h"
#include "host/event_handler.h"
#include "host/host.h"
#include "host/idle_routine.h"
#include "host/return_values.h"
#include "library_state.h"
#include "procs/popups.h"

bool SwitchOn() {
  if (TestFlag(kEnhancementsOn)) return false;
  gLibrary.host.idleRoutineId = HostInstallIdleRoutine(LibraryIdleRoutine);
  gLibrary.host.eventHandlerId = HostInstallEventHandler(LibraryEventHandler);
  CreateScraps();
  CreateBusyIndicator();
  SetFlag(kEnhancementsOn);
  return true;
}

bool SwitchOff() {
  // A table loaded while switched off ends here too: this is also the release
  // entry, and the host would keep its block for ever.
  if (gLibrary.abbrev.tableHandle != 0) {
    FreeAbbreviationTable();
    ClearFlag(kExpandOnSpace);
  }
  if (!TestFlag(kEnhancementsOn)) return false;
  HostRemoveIdleRoutine(gLibrary.host.idleRoutineId);
  HostRemoveEventHandler(gLibrary.host.eventHandlerId);
  FreeScraps();
  ReleaseBusyIndicator();
  ClearFlag(kEnhancementsOn);
  return true;
}

void VORKON(ParameterBlock *) { ReturnLogical(SwitchOn()); }
void VORKOFF(ParameterBlock *) { ReturnLogical(SwitchOff()); }
void VORKVER(ParameterBlock *) { ReturnText(kVersionText); }
