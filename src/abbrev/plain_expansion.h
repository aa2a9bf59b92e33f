// Builds the output of a plain (non-header) entry: RestOfLineMarks, prompt
// fields and all other bytes copied.
#pragma once

#include <string_view>

#include "abbrev/expansion_output.h"

namespace vorkdemo {

struct PlainBuild {
  uint16_t restLength;  // R: characters after the cursor the output replaces
};

PlainBuild BuildPlainExpansion(std::string_view text, ExpansionOutput &output);

}  // namespace vorkdemo
