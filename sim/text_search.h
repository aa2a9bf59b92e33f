// Finding and replacing bytes in a window's text, as the editor's find and
// replace dialogs do: letter case ignored or not (in the text's code page), whole words or any
// match, forward from a position and round past the end. The text is read in
// pieces, never copied whole, so a search in a long text costs its bytes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "editor_window.h"
#include "text_buffer.h"

namespace sim {

struct SearchOptions {
  bool ignoreCase = false;
  bool wholeWord = false;
  // With letter case ignored, the letters of this code page fold (é and É);
  // none: A to Z only.
  const CodePage *codePage = nullptr;
};

// The first match at or after from, else the first from the start; none when
// the text holds none (or the pattern is empty).
std::optional<TextPos> FindMatch(const TextBuffer &text, std::string_view pattern, TextPos from,
                                 const SearchOptions &options);

// Every match from the start, in order, none overlapping the one before.
std::vector<TextPos> FindAll(const TextBuffer &text, std::string_view pattern, const SearchOptions &options);

// Replaces every match, from the start, as one undo step; gives how many.
// The cursor ends after the last replacement.
size_t ReplaceAll(EditorWindow &window, std::string_view pattern, std::string_view replacement,
                  const SearchOptions &options);

}  // namespace sim
