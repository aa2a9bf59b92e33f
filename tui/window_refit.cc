/*
 * A window equal to the old full-screen rectangle gets the new one; others are clamped, size
 * before position, since the furthest left and top depend on the final width and height.
 */
#include "window_refit.h"

#include <algorithm>

namespace tui {
namespace {

// The menu row stays above every window.
constexpr int kFirstRow = 1;
// A frame and one cell of text.
constexpr int kSmallest = sim::kFrameRows + 1;

sim::WindowGeometry Full(ScreenSize s) {
  return {static_cast<int16_t>(kFirstRow), 0, static_cast<int16_t>(s.columns),
          static_cast<int16_t>(s.rows - kFirstRow)};
}

}  // namespace

sim::WindowGeometry Refit(const sim::WindowGeometry &g, ScreenSize before, ScreenSize after) {
  if (g == Full(before)) return Full(after);
  // The floor keeps each clamp's upper bound from falling below its lower one, which std::clamp
  // requires.
  const int roomRows = std::max(kSmallest, after.rows - kFirstRow);
  const int roomColumns = std::max(kSmallest, after.columns);
  const int width = std::clamp<int>(g.width, kSmallest, roomColumns);
  const int height = std::clamp<int>(g.height, kSmallest, roomRows);
  const int left = std::clamp<int>(g.left, 0, roomColumns - width);
  // With 24 rows, a window of height 10 at top 20 moves to 14.
  const int top = std::clamp<int>(g.top, kFirstRow, kFirstRow + roomRows - height);
  return {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(width),
          static_cast<int16_t>(height)};
}

}  // namespace tui
