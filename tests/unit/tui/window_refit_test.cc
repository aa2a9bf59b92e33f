// Windows after a resize: full ones stay full, others stay inside.
#include "tui/window_refit.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

TEST(WindowRefit, FullWindowsFollowAndOthersStayInside) {
  const ScreenSize big{80, 24}, small{60, 14}, wide{132, 42};
  struct Case {
    const char *what;
    sim::WindowGeometry before;
    ScreenSize from, to;
    sim::WindowGeometry after;
  };
  // A geometry is row, column, width and height, and a full window starts at row 1, so its height
  // is one less than the screen's. The tile of 40 by 12 moved into 60 by 14 keeps its size and
  // lands at column 60 - 40 = 20 and row 14 - 12 = 2.
  const Case cases[] = {
      {"full shrinks", {1, 0, 80, 23}, big, small, {1, 0, 60, 13}},
      {"full grows", {1, 0, 60, 13}, small, wide, {1, 0, 132, 41}},
      {"a tile moves in", {12, 40, 40, 12}, big, small, {2, 20, 40, 12}},
      {"too big shrinks", {1, 0, 80, 12}, big, small, {1, 0, 60, 12}},
      {"kept on growing", {12, 40, 40, 12}, big, wide, {12, 40, 40, 12}},
      {"off-screen comes back", {30, 100, 10, 5}, wide, small, {9, 50, 10, 5}},
      {"never smaller than a frame and a cell", {12, 40, 40, 12}, big, {2, 2}, {1, 0, 3, 3}},
  };
  for (const Case &c : cases) EXPECT_EQ(Refit(c.before, c.from, c.to), c.after) << c.what;
}

}  // namespace
}  // namespace tui
