/*
 * Finds the existing file a name means part by part from the left, each looked up under the path
 * already respelled; one part found in no spelling gives back the whole name as it came.
 */
#include "file_name_case.h"

#include <optional>
#include <vector>

#include "ignore_case.h"
#include "os/file_info.h"
#include "os/folder.h"

namespace sim {
namespace {

bool Exists(const std::string &path) {
  os::FileInfo info;
  return os::Examine(path, info, os::LinkRule::DoNotFollow);
}

// The entry of folder whose name is part in another letter case.
std::optional<std::string> EntryIgnoringCase(const std::string &folder, const std::string &part) {
  std::vector<std::string> names;
  if (!os::ListFolder(folder.empty() ? "." : folder, names)) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string &name : names) {
    if (!EqualIgnoringCase(name, part)) continue;
    // The listing's order must not matter: of orders.prg and Orders.prg the second wins, as O
    // comes before o in byte order.
    if (!found || name < *found) found = name;
  }
  return found;
}

}  // namespace

std::string ExistingSpelling(const std::string &name) {
  if (name.empty() || Exists(name)) return name;
  std::vector<std::string> parts;
  size_t start = 0;
  // With <= a trailing slash yields a last empty part and so is kept: "a/" gives "a" and "".
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    parts.push_back(name.substr(start, slash - start));
    start = slash + 1;
  }
  // Folder by folder: the part as written where it exists, else its other spelling.
  std::string path;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string &part = parts[i];
    const std::string folder = path;
    if (i > 0) path += '/';
    if (part.empty() || part == "." || part == ".." || Exists(path + part)) {
      path += part;
      continue;
    }
    // An empty folder after the first part means the name began with a slash, so the root is
    // searched, not the current folder.
    const std::optional<std::string> other = EntryIgnoringCase(folder.empty() && i > 0 ? "/" : folder, part);
    if (!other) return name;
    path += *other;
  }
  return path;
}

}  // namespace sim
