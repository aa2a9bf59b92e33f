#include "syntax_colours.h"

namespace tui {
namespace {

struct RoleColour {
  sim::TokenRole role;
  short colour;
  attr_t extra;
};

// One row per role; a role's pair number is its row's number + 1.
constexpr RoleColour kRoleColours[] = {
    {sim::TokenRole::Keyword, COLOR_YELLOW, A_BOLD},
    {sim::TokenRole::Command, COLOR_CYAN, A_NORMAL},
    {sim::TokenRole::Definition, COLOR_YELLOW, A_NORMAL},
    {sim::TokenRole::Call, COLOR_CYAN, A_NORMAL},
    {sim::TokenRole::Comment, COLOR_GREEN, A_NORMAL},
    {sim::TokenRole::String, COLOR_MAGENTA, A_NORMAL},
    {sim::TokenRole::Number, COLOR_RED, A_NORMAL},
    {sim::TokenRole::Logical, COLOR_RED, A_NORMAL},
};

constexpr short kTerminalDefault = -1;

}  // namespace

void SyntaxColours::Start(bool wanted) {
  on_ = false;
  if (!wanted || !has_colors() || start_color() == ERR) return;
  // The terminal's own background behind the text; black where it has none to give.
  const short background = use_default_colors() == OK ? kTerminalDefault : COLOR_BLACK;
  short pair = 1;
  for (const RoleColour &row : kRoleColours) init_pair(pair++, row.colour, background);
  on_ = true;
}

attr_t SyntaxColours::Of(sim::TokenRole role) const {
  if (!on_) return A_NORMAL;
  short pair = 1;
  for (const RoleColour &row : kRoleColours) {
    if (row.role == role) return COLOR_PAIR(pair) | row.extra;
    ++pair;
  }
  return A_NORMAL;
}

}  // namespace tui
