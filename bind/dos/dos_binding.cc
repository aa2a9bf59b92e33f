// The MS-DOS binding: the host finds the library header, hands over its
// callbacks through it and calls the table's routines directly.
#include "kit/dos_library_header.h"

#include "bind/library_export.h"
#include "frame/function_table.h"
#include "host/host.h"

namespace vorkdemo {
namespace {
constexpr int16_t kDosPopupRowOffset = 1;

void AttachDosHost(const HostCallbacks *host, const DosCallForms *forms) {
  const BuildCallForms build{forms->InstallEventHandler, forms->InstallIdleRoutine, forms->PlacePopup,
                             forms->WindowMetric, forms->WindowPlace, kDosPopupRowOffset};
  AttachHost(host, &build);
}
}  // namespace
}  // namespace vorkdemo

extern "C" {
VORK_EXPORT extern const DosLibraryHeader LibraryHeader;
const DosLibraryHeader LibraryHeader = {
    {'F', 'A', 'P', 'I'}, kHostCallbacksVersion, &vorkdemo::kLibraryFunctionTable, vorkdemo::AttachDosHost};
}
