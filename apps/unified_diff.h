// A unified diff of a re-indentation, as `patch -p1` applies it: `--- a/NAME`,
// `+++ b/NAME`, hunks with three lines of context.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Empty when nothing changes; none when result is no re-indentation of
// original (see sim::AlignLines).
std::optional<std::string> ReindentDiff(const std::string &name, std::string_view original, std::string_view result);

// A name patch can read from a header line: none with a TAB or line end.
bool DiffableName(std::string_view name);
