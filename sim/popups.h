// PopupTable: the host popups a library builds (ids from HostNewId, items added
// one at a time), their state and placement.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit_types.h"

namespace sim {

// HostNewId selectors and HostPopupState selectors.
enum : int16_t { kNewItemId = 1, kNewPopupId = 3 };
enum : int16_t { kPopupShow = 0, kPopupHide = 1, kPopupRelease = 2, kPopupPrepare = 12 };

struct PopupItem {
  ItemId id = 0;
  uint32_t value = 0;  // passed through as given (the library gives 0xFFFE)
  std::string prompt;
};

struct Popup {
  PopupId id = 0;
  bool created = false;  // HostCreatePopup ran
  bool shown = false;    // state 0 last, not hidden or released since
  bool prepared = false; // state 12 given
  bool placed = false;
  int16_t column = 0;
  int16_t row = 0;
  std::vector<PopupItem> items;
  ItemId nextItemId = 0;  // item ids of one popup are 0, 1, 2, ...

  const PopupItem *FindItem(ItemId item) const;
  // The item's index in items, or -1.
  int IndexOf(ItemId item) const;
};

class PopupTable {
 public:
  // HostNewId: selector 3 (owner 0) a new popup id; selector 1 the next item id
  // of popup owner. Any other selector gives 0.
  uint32_t NewId(uint32_t owner, int16_t selector);
  void Create(PopupId popup);
  void AddItem(PopupId popup, ItemId item, uint32_t value, std::string_view prompt);
  // 0 shown, 1 hidden, 2 released (the popup is gone), 12 prepared; others are
  // recorded only. Gives false for an unknown popup.
  bool SetState(PopupId popup, int16_t selector);
  void Place(PopupId popup, int16_t column, int16_t row);

  Popup *Find(PopupId popup);
  const Popup *Find(PopupId popup) const;
  // Popups not released, in order of their ids.
  std::vector<const Popup *> Live() const;
  // Popups shown now (the busy indicator while a command runs, say).
  std::vector<const Popup *> Shown() const;

 private:
  std::map<PopupId, Popup> popups_;
  PopupId nextPopupId_ = 1;
};

}  // namespace sim
