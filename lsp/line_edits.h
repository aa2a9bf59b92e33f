// LineEdits: the smallest edits that turn a text into its re-indented form, as
// the editor is to apply them. Re-indentation changes only the blanks at line
// starts and may drop blank lines, so each edit replaces one line's leading
// blanks or removes one blank line with its line end: the editor keeps its
// cursor and marks on every other byte. Lines are counted by LF, as Document
// counts them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document.h"

namespace lsp {

struct LineEdit {
  Range range;
  std::string bytes;  // what the range becomes
};

// The edits from before to after, in text order. When after is not before
// re-indented (it differs in more than leading blanks and dropped blank
// lines) one edit replaces the whole text.
std::vector<LineEdit> LineEdits(std::string_view before, std::string_view after);

}  // namespace lsp
