#include "editor/popups.h"

#include "host/host.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
constexpr int16_t kColumnOffset = 2;
constexpr uint32_t kLowWord = 0xFFFF;
constexpr char kBusyText[] = "Working...";
}  // namespace

PopupId NewPopup() {
  const PopupId popup = HostNewId(kNoOwner, kNewPopupId);
  HostCreatePopup(popup);
  return popup;
}

void AddPopupItem(PopupId popup, const char *prompt) {
  const ItemId item = HostNewId(popup, kNewItemId);
  HostAddPopupItem(popup, item, prompt);
}

PlacementPoint PlaceNearWindow() {
  const WindowHandle w = gLibrary.host.currentWindow;
  // The cast to int16_t after the mask brings back the sign: a low word of 0xFFFF becomes row -1,
  // not 65535.
  const auto top = static_cast<int16_t>(HostWindowMetric(w, kMetricTopRow) & kLowWord);
  const auto left = static_cast<int16_t>(HostWindowMetric(w, kMetricLeftColumn) & kLowWord);
  PlacementPoint point;
  point.row = static_cast<int16_t>(top + BuildForms().popupRowOffset);
  point.column = static_cast<int16_t>(left + kColumnOffset);
  return point;
}

void CreateBusyIndicator() {
  // A reference, so the new id lands in the shared state before the item is added.
  PopupId &busy = gLibrary.host.busyIndicator;
  busy = NewPopup();
  AddPopupItem(busy, kBusyText);
  HostPopupState(busy, kPopupBusyPrepared);
}

void ShowBusy() {
  const PlacementPoint point = PlaceNearWindow();
  // The host takes the column first, while PlacementPoint holds the row first.
  HostPlacePopup(gLibrary.host.busyIndicator, point.column, point.row);
  HostPopupState(gLibrary.host.busyIndicator, kPopupShow);
}

void HideBusy() { HostPopupState(gLibrary.host.busyIndicator, kPopupHide); }
void ReleaseBusyIndicator() { HostPopupState(gLibrary.host.busyIndicator, kPopupRelease); }

}  // namespace vorkdemo
