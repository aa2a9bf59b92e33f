// Helpers the structure features share: a document's lines as views, and
// the ranges of the outline's keyword places.
#pragma once

#include "document.h"
#include "drive/text_lines.h"
#include "sim/structure_outline.h"

namespace lsp {

using drive::TextLines;

inline Range PlaceRange(const sim::KeywordPlace &place) {
  return {{place.line, place.column}, {place.line, place.column + place.length}};
}

}  // namespace lsp
