// ServedWindowList: the windows the library serves, in order of first
// activation, packed from the front.
#pragma once

#include "kit/kit_types.h"

namespace vorkdemo {

inline constexpr int kNotListed = -1;

int ServedWindowPosition(WindowHandle w);  // list position, or kNotListed
void AddServedWindow(WindowHandle w);      // at the end, unless listed or full
void RemoveServedWindow(WindowHandle w);   // if listed
// The listed window after (before) w, wrapping around; w itself when not listed.
WindowHandle NextServedWindow(WindowHandle w);
WindowHandle PreviousServedWindow(WindowHandle w);

}  // namespace vorkdemo
