#include "git_ignored.h"

#include <string_view>
#include <vector>

#include "os/process.h"

namespace {

// Runs git with args, its output read whole; empty when it did not succeed.
std::string GitOutput(std::vector<std::string> args) {
  args.insert(args.begin(), "git");
  std::string text;
  return os::RunForOutput(args, text) ? text : std::string();
}

}  // namespace

std::set<std::string> GitIgnoredBelow(const std::string &folder) {
  const std::string listed = GitOutput(
      {"-C", folder, "ls-files", "-z", "--others", "--ignored", "--exclude-standard", "--directory"});
  std::set<std::string> ignored;
  for (std::string_view rest = listed; !rest.empty();) {
    const size_t end = rest.find('\0');
    if (end == rest.npos) break;
    ignored.emplace(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return ignored;
}
