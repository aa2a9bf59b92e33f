// Helpers the structure features share: a document's lines as views, and
// the ranges of the outline's keyword places.
#pragma once

#include <string_view>
#include <vector>

#include "document.h"
#include "sim/structure_outline.h"

namespace lsp {

// The lines of a text without their line ends (a CR before the LF is the
// line end's), as the documents count them.
std::vector<std::string_view> TextLines(std::string_view text);

inline Range PlaceRange(const sim::KeywordPlace &place) {
  return {{place.line, place.column}, {place.line, place.column + place.length}};
}

}  // namespace lsp
