#include "editor/served_window_list.h"

#include "library_state.h"

namespace vorkdemo {

namespace {
ServedWindowList &List() { return gLibrary.host.served; }
}  // namespace

int ServedWindowPosition(WindowHandle w) {
  const ServedWindowList &list = List();
  for (int i = 0; i < list.count; ++i) {
    if (list.windows[i] == w) return i;
  }
  return kNotListed;
}

void AddServedWindow(WindowHandle w) {
  ServedWindowList &list = List();
  if (ServedWindowPosition(w) != kNotListed || list.count >= kServedWindowCapacity) return;
  list.windows[list.count++] = w;
}

void RemoveServedWindow(WindowHandle w) {
  const int position = ServedWindowPosition(w);
  if (position == kNotListed) return;
  ServedWindowList &list = List();
  // Closes the gap to keep the order: removing B from A, B, C leaves A, C and a zeroed third slot.
  for (int i = position; i + 1 < list.count; ++i) list.windows[i] = list.windows[i + 1];
  --list.count;
  list.windows[list.count] = 0;
}

WindowHandle NextServedWindow(WindowHandle w) {
  const int position = ServedWindowPosition(w);
  if (position == kNotListed) return w;
  const ServedWindowList &list = List();
  // A listed window means count is at least 1, so the remainder never divides by zero.
  return list.windows[(position + 1) % list.count];
}

WindowHandle PreviousServedWindow(WindowHandle w) {
  const int position = ServedWindowPosition(w);
  if (position == kNotListed) return w;
  const ServedWindowList &list = List();
  // Adding count keeps the dividend from going negative: with 3 windows, position 0 gives (0 + 3 -
  // 1) % 3 = 2, the last one.
  return list.windows[(position + list.count - 1) % list.count];
}

}  // namespace vorkdemo
