/*
 * Leaves matching to fnmatch; with Literal, "*.c" matches "a.c" but not "dir/a.c".
 */
#include "os/glob.h"

#include <fnmatch.h>

namespace os {

bool GlobMatches(const std::string &pattern, const std::string &text, GlobSlash slash) {
  const int flags = FNM_CASEFOLD | (slash == GlobSlash::Literal ? FNM_PATHNAME : 0);
  return fnmatch(pattern.c_str(), text.c_str(), flags) == 0;
}

}  // namespace os
