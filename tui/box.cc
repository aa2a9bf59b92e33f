/*
 * Measures a box's text area, counting the title as two cells wider than its text.
 */
#include "box.h"

namespace tui {

int Box::TextWidth() const {
  if (width > 0) return width;
  size_t widest = title.size() + 2;
  for (const std::string &line : lines) widest = line.size() > widest ? line.size() : widest;
  return static_cast<int>(widest);
}

}  // namespace tui
