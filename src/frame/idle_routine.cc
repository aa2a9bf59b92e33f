#include "frame/idle_routine.h"

#include "editor/editor_access.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
constexpr uint32_t kClockLimit = 65536;  // longer quiet times are taken for a clock fault

void TickAutosaveClock(uint32_t now) {
  if (TestFlag(kUserActivity)) {
    gLibrary.frame.autosaveStart = now;
    ClearFlag(kUserActivity);
    return;
  }
  // Unsigned: a time before the start gives a huge elapsed time and no save.
  const uint32_t elapsed = now - gLibrary.frame.autosaveStart;
  if (elapsed >= kClockLimit || elapsed < gLibrary.settings.autosaveTicks) return;
  ReadEditorEnv(kEnvDirectionRead);
  if (gLibrary.host.env.modified != 0) SaveEditor();
  SetFlag(kUserActivity);
}
}  // namespace

uint16_t LibraryIdleRoutine(HostEvent *event) {
  if (event->kind != kEventIdle) return 0;
  if (TestFlag(kIdleBusy)) return 0;
  SetFlag(kIdleBusy);
  if (TestFlag(kWindowServed) && TestFlag(kAutosaveOn)) TickAutosaveClock(event->time);
  ClearFlag(kIdleBusy);
  return 0;
}

}  // namespace vorkdemo
