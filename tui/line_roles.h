// LineRoles: the roled tokens of the lines a window shows, for their colours.
// Each line's class comes from the library's line classifier, run from a
// little above the first line shown (a continuation or a TEXT block that
// starts further up is not seen); without the library every line counts as a
// plain statement. A line longer than 4,096 bytes is left uncoloured.
#pragma once

#include <vector>

#include "kit/tool_line_class.h"
#include "sim/text_buffer.h"
#include "sim/token_roles.h"

namespace tui {

std::vector<std::vector<sim::RoledToken>> LineRoles(const sim::TextBuffer &text, sim::LineNumber first, uint32_t count,
                                                    ToolLineClassEntry classify);

}  // namespace tui
