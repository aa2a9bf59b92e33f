// The units the stand-in's text model counts in: byte positions (the kit's
// TextPos), line numbers from 0 and byte columns from 0.
#pragma once

#include <cstdint>

#include "kit/kit_types.h"

namespace sim {

using LineNumber = uint32_t;  // from 0; a line ends at each LF
using ByteCount = uint32_t;

// A place in a text as a person names it: line and byte column, both from 0.
struct LineColumn {
  LineNumber line = 0;
  uint32_t column = 0;
  friend bool operator==(const LineColumn &, const LineColumn &) = default;
};

}  // namespace sim
