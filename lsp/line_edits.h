// LineEdits: the edits that turn a text into its re-indented form, as the
// editor is to apply them. Re-indentation changes only the blanks at line
// starts and may drop blank lines. Neighbouring changed lines make one edit
// (from the first one's start to the end of the last one's leading blanks),
// and so do changed lines a few bytes of unchanged ones apart, those sent as
// they were: a client applies a whole format as a few edits, and the reply
// carries little besides the changed lines. The new text differs from the old
// only in leading blanks and dropped blank lines. In a text that holds
// characters the code page lacks (as '?'), a line holding '?' is never sent
// back, only its leading blanks. Lines are counted by LF, as Document counts
// them.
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

enum class EditGrouping {
  Neighbours,  // neighbouring changed lines in one edit
  Lines,       // an edit a line
};

// The edits from before to after, in text order, none overlapping. When after is not before
// re-indented (it differs in more than leading blanks and dropped blank
// lines) one edit replaces the whole text.
std::vector<LineEdit> LineEdits(std::string_view before, std::string_view after,
                                EditGrouping grouping = EditGrouping::Neighbours, bool heldUnmapped = false);

}  // namespace lsp
