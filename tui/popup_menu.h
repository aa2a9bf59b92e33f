// PopupMenu: a list of items to choose one from, as FoxPro's popups work: the
// arrows, PgUp/PgDn and Home/End move the bar, a letter moves it to the next
// item that begins with it, Enter or a click chooses, Esc leaves without a
// choice. The list scrolls when it is taller than the screen allows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "box.h"
#include "input_event.h"
#include "ui.h"

namespace tui {

class PopupMenu {
 public:
  PopupMenu(std::vector<std::string> items, size_t selected, int row, int column, std::string title = {});

  enum class Outcome { Going, Chosen, Left };
  // Takes one input; Chosen leaves the choice in selected().
  Outcome Take(const InputEvent &e, int usableRows);
  Box View(int usableRows) const;
  size_t selected() const { return selected_; }

 private:
  int VisibleRows(int usableRows) const;
  void MoveTo(size_t index, int usableRows);

  std::vector<std::string> items_;
  size_t selected_ = 0;
  size_t top_ = 0;
  int row_, column_;
  std::string title_;
};

// Runs the menu until a choice is made or it is left; a paste meanwhile is
// refused with this note.
inline constexpr char kPasteRefusedByList[] = "paste not taken: choose from the list or leave it (Esc) first";
std::optional<size_t> RunPopupMenu(Ui &ui, PopupMenu menu);

}  // namespace tui
