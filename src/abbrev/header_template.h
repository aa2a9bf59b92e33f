// Header templates: entries whose abbreviation begins with HDR. Each field
// written as a HeaderToken name in braces becomes that token's text; all else,
// the marks of plain entries included, is copied as it stands.
#pragma once

#include <string_view>

#include "abbrev/expansion_output.h"

namespace vorkdemo {

inline constexpr std::string_view kHeaderPrefix = "HDR";

// Refreshes the date and time texts and the window's record, then fills the template.
void BuildHeader(std::string_view text, ExpansionOutput &output);
// Fills the template from the texts as they stand.
void FillHeaderTemplate(std::string_view text, ExpansionOutput &output);

}  // namespace vorkdemo
