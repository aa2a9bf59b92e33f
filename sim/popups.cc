/*
 * Keeps popups in a map by id. NewId makes the entry, so it must come before Create, AddItem,
 * SetState and Place, which find the popup and do nothing if it is unknown. Release erases the
 * entry with its items.
 */
#include "popups.h"

namespace sim {

const PopupItem *Popup::FindItem(ItemId item) const {
  const int i = IndexOf(item);
  return i < 0 ? nullptr : &items[static_cast<size_t>(i)];
}

// Item ids are not checked for duplicates when added; the first match wins.
int Popup::IndexOf(ItemId item) const {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].id == item) return static_cast<int>(i);
  }
  return -1;
}

uint32_t PopupTable::NewId(uint32_t owner, int16_t selector) {
  if (selector == kNewPopupId) {
    const PopupId id = nextPopupId_++;
    popups_[id].id = id;
    return id;
  }
  if (selector == kNewItemId) {
    Popup *p = Find(owner);
    return p ? p->nextItemId++ : 0;
  }
  return 0;
}

void PopupTable::Create(PopupId popup) {
  Popup *p = Find(popup);
  if (!p) return;
  p->created = true;
  // Creating again empties the list, but nextItemId runs on, so item ids already handed out are
  // not given again.
  p->items.clear();
}

void PopupTable::AddItem(PopupId popup, ItemId item, uint32_t value, std::string_view prompt) {
  Popup *p = Find(popup);
  if (!p) return;
  p->items.push_back({item, value, std::string(prompt)});
}

bool PopupTable::SetState(PopupId popup, int16_t selector) {
  Popup *p = Find(popup);
  if (!p) return false;
  switch (selector) {
    case kPopupShow: p->shown = true; break;
    case kPopupHide: p->shown = false; break;
    // p dangles after this, so nothing below may use it.
    case kPopupRelease: popups_.erase(popup); break;
    case kPopupPrepare: p->prepared = true; break;
    default: break;
  }
  return true;
}

void PopupTable::Place(PopupId popup, int16_t column, int16_t row) {
  Popup *p = Find(popup);
  if (!p) return;
  p->placed = true;
  p->column = column;
  p->row = row;
}

Popup *PopupTable::Find(PopupId popup) {
  auto it = popups_.find(popup);
  return it == popups_.end() ? nullptr : &it->second;
}

const Popup *PopupTable::Find(PopupId popup) const {
  auto it = popups_.find(popup);
  return it == popups_.end() ? nullptr : &it->second;
}

// The pointers lead into the map: adding other popups leaves them valid, releasing the popup does
// not.
std::vector<const Popup *> PopupTable::Live() const {
  std::vector<const Popup *> out;
  for (const auto &[id, p] : popups_) out.push_back(&p);
  return out;
}

std::vector<const Popup *> PopupTable::Shown() const {
  std::vector<const Popup *> out;
  for (const auto &[id, p] : popups_) {
    if (p.shown) out.push_back(&p);
  }
  return out;
}

}  // namespace sim
