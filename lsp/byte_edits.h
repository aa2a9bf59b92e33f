// ByteEdits: the smallest edits, in bytes, that turn a text into what a
// command made of it, so an edit never sends back a byte the command did not
// change. Lines are paired where the command kept their number (a comment mark
// added, blanks shifted, letters changed: one edit per run of changed bytes);
// lines it added or removed are one edit between the lines it left alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

struct ByteEdit {
  size_t from = 0;  // the bytes [from, to) of the text before
  size_t to = 0;
  std::string bytes;  // what they become
};

// In text order, none overlapping.
std::vector<ByteEdit> ByteEdits(std::string_view before, std::string_view after);

}  // namespace lsp
