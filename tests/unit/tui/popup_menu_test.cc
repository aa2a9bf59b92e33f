/*
 * Feeds key and mouse events to a PopupMenu and checks the outcome, the selected item and the
 * lines shown. A last test checks how byte positions and screen cells map to each other in a line
 * with tabs.
 */
#include "tui/popup_menu.h"

#include <gtest/gtest.h>

#include "tui/text_layout.h"

namespace tui {
namespace {

InputEvent Key(KeyCode k) { return InputEvent::OfKey(k); }
constexpr KeyCode kDown = 0x0150, kUp = 0x0148, kEnd = 0x014F, kPgDn = 0x0151;

TEST(PopupMenu, MovesScrollsAndChooses) {
  std::vector<std::string> items;
  for (char c = 'A'; c <= 'J'; ++c) items.push_back(std::string("item ") + c);
  items.push_back("Zeta");
  constexpr int kRows = 6;  // four items fit between the frame lines
  PopupMenu menu(items, 0, 1, 2);
  // Up on the first item stays there and does not wrap to the last.
  EXPECT_EQ(menu.Take(Key(kUp), kRows), PopupMenu::Outcome::Going);
  EXPECT_EQ(menu.selected(), 0u);
  menu.Take(Key(kPgDn), kRows);
  EXPECT_EQ(menu.selected(), 4u);
  // The highlight counts within the four lines shown, not within all items, so the view must have
  // scrolled to hold item 4.
  Box box = menu.View(kRows);
  ASSERT_EQ(box.lines.size(), 4u);
  EXPECT_EQ(box.lines[box.highlight], "item E");
  menu.Take(Key('z'), kRows);
  EXPECT_EQ(menu.selected(), 10u);
  menu.Take(Key(kDown), kRows);
  EXPECT_EQ(menu.selected(), 10u);
  EXPECT_EQ(menu.Take(Key(0x0D), kRows), PopupMenu::Outcome::Chosen);
  EXPECT_EQ(menu.Take(Key(0x1B), kRows), PopupMenu::Outcome::Left);
}

TEST(PopupMenu, AClickChoosesTheLineUnderIt) {
  PopupMenu menu({"one", "two", "three"}, 2, 5, 10);
  menu.Take(Key(kEnd), 24);
  // The frame's top line is row 5: "two" is on row 7.
  EXPECT_EQ(menu.Take(InputEvent::MouseAt(7, 12), 24), PopupMenu::Outcome::Chosen);
  EXPECT_EQ(menu.selected(), 1u);
  // The frame covers rows 5 to 9, so row 20 is outside it and the click leaves the menu.
  EXPECT_EQ(menu.Take(InputEvent::MouseAt(20, 12), 24), PopupMenu::Outcome::Left);
}

TEST(TextLayout, TabsAdvanceToTheNextStop) {
  // With a stop every four cells, the first tab fills cells 0 to 3, "ab" 4 and 5, the second tab 6
  // and 7, and "c" cell 8.
  const std::string line = "\tab\tc";
  EXPECT_EQ(CellOfByte(line, 0), 0);
  EXPECT_EQ(CellOfByte(line, 1), 4);
  EXPECT_EQ(CellOfByte(line, 3), 6);
  EXPECT_EQ(CellOfByte(line, 4), 8);
  EXPECT_EQ(CellOfByte(line, 7), 11);  // past the end
  EXPECT_EQ(ByteAtCell(line, 2), 0u);  // inside the tab
  EXPECT_EQ(ByteAtCell(line, 7), 3u);
  EXPECT_EQ(ByteAtCell(line, 40), line.size());
}

}  // namespace
}  // namespace tui
