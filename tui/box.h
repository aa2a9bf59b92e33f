// Box: a framed list of lines drawn over the windows: a host popup, the busy
// indicator, the key menu, a dialog. Its size follows its content; the screen
// keeps it inside the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tui {

struct Box {
  int row = 0;  // top-left corner, frame included
  int column = 0;
  std::string title;
  std::vector<std::string> lines;
  int highlight = -1;  // the line shown reversed
  // Cells of one line shown reversed (a field's selected text); none when the line is negative.
  int markLine = -1;
  int markColumn = 0;
  int markLength = 0;
  // Where the terminal cursor stands, in the box's lines; none when negative.
  int cursorLine = -1;
  int cursorColumn = -1;
  // Width of the text area; 0: the longest line.
  int width = 0;

  int TextWidth() const;
  void Mark(int line, int column, size_t length) {
    markLine = line;
    markColumn = column;
    markLength = static_cast<int>(length);
  }
  int Height() const { return static_cast<int>(lines.size()) + 2; }
  int Width() const { return TextWidth() + 2; }
};

}  // namespace tui
