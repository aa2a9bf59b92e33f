// The Windows binding: the host reaches the library only through DISPATCHAPI.
// The Windows host takes one further argument, 1, on a few calls; the adapters
// below add it so the library's own code never sees the difference.
#include "kit/win_dispatch.h"

#include "bind/library_export.h"
#include "frame/function_table.h"
#include "host/host.h"

namespace vorkdemo {
namespace {
constexpr int16_t kWinExtraArgument = 1;
constexpr int16_t kWinPopupRowOffset = 3;
constexpr intptr_t kAttached = 1;
constexpr intptr_t kNoAnswer = 0;
constexpr int16_t kExitDone = 1;

// The binding's record of its host's call forms, set once at attach.
const WinCallForms *gWinForms = nullptr;

uint16_t InstallEventHandler(EventHandlerRoutine routine) {
  return gWinForms->InstallEventHandler(routine, kWinExtraArgument);
}
uint16_t InstallIdleRoutine(IdleRoutine routine) { return gWinForms->InstallIdleRoutine(routine, kWinExtraArgument); }
void PlacePopup(PopupId popup, int16_t column, int16_t row) {
  gWinForms->PlacePopup(popup, column, row, kWinExtraArgument);
}
int32_t WindowMetric(WindowHandle w, int16_t selector) {
  return gWinForms->WindowMetric(w, selector, kWinExtraArgument);
}
void WindowPlace(WindowHandle w, int16_t column, int16_t row, int16_t mode) {
  gWinForms->WindowPlace(w, column, row, mode, kWinExtraArgument);
}

intptr_t Attach(const HostCallbacks *host, const WinCallForms *forms) {
  gWinForms = forms;
  const BuildCallForms build{InstallEventHandler, InstallIdleRoutine, PlacePopup,
                             WindowMetric,        WindowPlace,        kWinPopupRowOffset};
  AttachHost(host, &build);
  return kAttached;
}

intptr_t CallEntry(intptr_t index, ParameterBlock *parameters) {
  if (index < 0 || index >= kLibraryFunctionTable.count) return kNoAnswer;
  kLibraryFunctionTable.entries[index].routine(parameters);
  return kNoAnswer;
}
}  // namespace
}  // namespace vorkdemo

extern "C" {
VORK_EXPORT intptr_t DISPATCHAPI(uint16_t operation, void *a, void *b);
VORK_EXPORT int16_t WEP(int16_t exitType);
}

intptr_t DISPATCHAPI(uint16_t operation, void *a, void *b) {
  switch (operation) {
    case kDispatchAttach:
      return vorkdemo::Attach(static_cast<const HostCallbacks *>(a), static_cast<const WinCallForms *>(b));
    case kDispatchFunctionTable:
      return reinterpret_cast<intptr_t>(&vorkdemo::kLibraryFunctionTable);
    case kDispatchCall:
      return vorkdemo::CallEntry(reinterpret_cast<intptr_t>(a), static_cast<ParameterBlock *>(b));
    default:
      return vorkdemo::kNoAnswer;
  }
}

int16_t WEP(int16_t) { return vorkdemo::kExitDone; }
