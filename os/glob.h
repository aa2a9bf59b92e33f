// Shell wildcards (*, ?, [...]) matched against names, letter case ignored, as
// the file sets of vork indent and vork procs use them.
#pragma once

#include <string>

namespace os {

enum class GlobSlash { Any, Literal };

// Whether text matches pattern; with GlobSlash::Literal, no wildcard stands
// for a '/' (only a '/' does).
bool GlobMatches(const std::string &pattern, const std::string &text, GlobSlash slash = GlobSlash::Any);

}  // namespace os
