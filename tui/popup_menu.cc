/*
 * Keeps a selected item and the first visible item of a list, and turns input into moves or an
 * outcome. Moves go through MoveTo, which clamps the index and scrolls the list so the bar stays
 * in view. The number of usable rows is passed in on each call and not stored, so paging, clicks
 * and drawing follow the current screen size. RunPopupMenu repeats drawing, reading and taking
 * until the outcome is a choice or a leave.
 */
#include "popup_menu.h"

#include <algorithm>
#include <cctype>

#include "sim/key_code.h"

namespace tui {
namespace {
constexpr int kFrame = 2;
}  // namespace

// The range check reads the member items_, which is declared before selected_ and so is already
// filled; the parameter has been moved from by then.
PopupMenu::PopupMenu(std::vector<std::string> items, size_t selected, int row, int column, std::string title)
    : items_(std::move(items)), selected_(selected < items_.size() ? selected : 0), row_(row), column_(column),
      title_(std::move(title)) {}

int PopupMenu::VisibleRows(int usableRows) const {
  // 30 items on 24 usable rows show 22. The result is at least 1, even on a tiny screen.
  return std::max(1, std::min(static_cast<int>(items_.size()), usableRows - kFrame));
}

void PopupMenu::MoveTo(size_t index, int usableRows) {
  if (items_.empty()) return;
  // Callers may overshoot the end, as Down and PgDn do; the clamp stops them at the last item.
  selected_ = std::min(index, items_.size() - 1);
  const size_t visible = static_cast<size_t>(VisibleRows(usableRows));
  if (selected_ < top_) top_ = selected_;
  // With 22 visible rows and top_ 0, moving to item 25 sets top_ to 4, which makes 25 the last row
  // shown.
  if (selected_ >= top_ + visible) top_ = selected_ + 1 - visible;
}

PopupMenu::Outcome PopupMenu::Take(const InputEvent &e, int usableRows) {
  if (items_.empty()) return Outcome::Left;
  const size_t page = static_cast<size_t>(VisibleRows(usableRows));
  if (e.kind == InputKind::MousePress) {
    const Box box = View(usableRows);
    const int top = std::max(0, std::min(box.row, usableRows - box.Height()));
    const int line = e.row - top - 1;
    if (line < 0 || line >= static_cast<int>(page)) return Outcome::Left;
    MoveTo(top_ + static_cast<size_t>(line), usableRows);
    return Outcome::Chosen;
  }
  if (e.kind != InputKind::Key) return Outcome::Going;
  switch (e.key) {
    case sim::kKeyEnter: return Outcome::Chosen;
    case sim::kKeyEscape: return Outcome::Left;
    // Indexes are unsigned, so going up is checked against 0 before subtracting; PgUp does the
    // same with the page size.
    case sim::kKeyUp: MoveTo(selected_ == 0 ? 0 : selected_ - 1, usableRows); return Outcome::Going;
    case sim::kKeyDown: MoveTo(selected_ + 1, usableRows); return Outcome::Going;
    case sim::kKeyPageUp: MoveTo(selected_ > page ? selected_ - page : 0, usableRows); return Outcome::Going;
    case sim::kKeyPageDown: MoveTo(selected_ + page, usableRows); return Outcome::Going;
    case sim::kKeyHome: MoveTo(0, usableRows); return Outcome::Going;
    case sim::kKeyEnd: MoveTo(items_.size() - 1, usableRows); return Outcome::Going;
    default: break;
  }
  if (e.key > sim::kKeySpace && e.key < 0x7F) {
    const int letter = std::toupper(e.key);
    // Starts after the bar and wraps, so pressing a letter again walks through its matches: from
    // item 2 of 5 the order is 3, 4, 0, 1, 2. Leading spaces of an item are skipped.
    for (size_t step = 1; step <= items_.size(); ++step) {
      const size_t i = (selected_ + step) % items_.size();
      const std::string &item = items_[i];
      const auto first = std::find_if(item.begin(), item.end(), [](char c) { return c != ' '; });
      if (first != item.end() && std::toupper(static_cast<unsigned char>(*first)) == letter) {
        MoveTo(i, usableRows);
        break;
      }
    }
  }
  return Outcome::Going;
}

Box PopupMenu::View(int usableRows) const {
  Box box;
  box.row = row_;
  box.column = column_;
  box.title = title_;
  const size_t visible = static_cast<size_t>(VisibleRows(usableRows));
  size_t widest = 0;
  for (const std::string &item : items_) widest = std::max(widest, item.size());
  box.width = static_cast<int>(std::max(widest, title_.size() + 2));
  for (size_t i = top_; i < items_.size() && i < top_ + visible; ++i) box.lines.push_back(items_[i]);
  box.highlight = static_cast<int>(selected_ - top_);
  return box;
}

// Works on its own copy of the menu. An empty one is left at the first input that is not a paste.
std::optional<size_t> RunPopupMenu(Ui &ui, PopupMenu menu) {
  for (;;) {
    ui.Show({menu.View(ui.UsableRows())});
    const InputEvent e = ui.NextInput();
    // A list takes no text, and a paste kept for later would land wherever
    // the choice leaves the cursor: refused, and said so.
    if (e.kind == InputKind::Paste) {
      ui.Tell(kPasteRefusedByList);
      continue;
    }
    switch (menu.Take(e, ui.UsableRows())) {
      case PopupMenu::Outcome::Chosen: return menu.selected();
      case PopupMenu::Outcome::Left: return std::nullopt;
      case PopupMenu::Outcome::Going: break;
    }
  }
}

}  // namespace tui
