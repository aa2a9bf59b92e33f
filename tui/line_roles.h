// LineRoles: the roled tokens of the lines a window shows, for their colours.
// Each line's class comes from the library's line classifier, run over the
// text from its first line, so a continuation or a TEXT block begun anywhere
// above is seen; without the library every line counts as a plain statement.
// A line longer than 4,096 bytes is left uncoloured.
//
// What a paint works out is kept for the next: the classifier's context at
// the start of every line classified so far and the tokens of the lines last
// shown, those before the earliest place the text changed since staying. So
// a key costs the classification of the lines from its change to the view's
// end and of those newly in view, not of the lines above.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kit/tool_line_class.h"
#include "sim/text_buffer.h"
#include "sim/token_roles.h"

namespace tui {

class LineRoles {
 public:
  using Tokens = std::vector<sim::RoledToken>;

  // The tokens of the lines [first, first + count) as far as the text goes,
  // valid until the next call.
  std::span<const Tokens> Of(const sim::TextBuffer &text, sim::LineNumber first, uint32_t count,
                             ToolLineClassEntry classify);
  // Forgets the texts not asked about since the last call (windows closed):
  // call once a paint.
  void DropUnused();

 private:
  struct Text {
    const sim::TextBuffer *text = nullptr;
    uint64_t revision = 0;  // of the text when what is kept was last right
    ToolLineClassEntry classify = nullptr;
    // [n]: the classifier's context at the start of line n; [0] is zeroed.
    std::vector<ToolLineContext> contexts;
    // The tokens of the lines from shownFirst.
    sim::LineNumber shownFirst = 0;
    std::vector<Tokens> shown;
    bool used = false;
  };
  // The text's entry, what it keeps brought up to date with the text.
  Text &Entry(const sim::TextBuffer &text, ToolLineClassEntry classify);
  // Classifies the line, from the context at its start, which the lines
  // above give as far as needed; keeps the context after it.
  static Tokens Classify(Text &entry, sim::LineNumber line);

  std::vector<Text> texts_;
};

}  // namespace tui
