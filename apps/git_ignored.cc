#include "git_ignored.h"

#include <string_view>

#include "os/process.h"

std::set<std::string> GitIgnoredBelow(const std::string &folder) {
  const std::string listed =
      os::OutputOf({"git", "-C", folder, "ls-files", "-z", "--others", "--ignored", "--exclude-standard", "--directory"})
          .value_or("");
  std::set<std::string> ignored;
  for (std::string_view rest = listed; !rest.empty();) {
    const size_t end = rest.find('\0');
    if (end == rest.npos) break;
    ignored.emplace(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return ignored;
}
