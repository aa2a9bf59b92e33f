// Host popups and the busy indicator ("Working...") shown beside the current window.
#pragma once

#include <cstdint>

#include "kit/kit_types.h"

namespace vorkdemo {

struct PlacementPoint {
  int16_t row = 0;
  int16_t column = 0;
};

PopupId NewPopup();
void AddPopupItem(PopupId popup, const char *prompt);
PlacementPoint PlaceNearWindow();
void CreateBusyIndicator();
void ShowBusy();
void HideBusy();
void ReleaseBusyIndicator();

}  // namespace vorkdemo
