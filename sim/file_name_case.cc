/*
 * Splits a path at its slashes and rebuilds it from the left, so that each folder is searched
 * under the spelling already found for the folders before it.
 */
#include "file_name_case.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <optional>
#include <vector>

namespace sim {
namespace {

bool Exists(const std::string &path) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone still exists here.
  return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name is part in another letter case.
std::optional<std::string> EntryIgnoringCase(const std::string &folder, const std::string &part) {
  DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent *entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (strcasecmp(name.c_str(), part.c_str()) != 0) continue;
    // readdir gives no fixed order, so the least name is kept to make the result repeatable.
    if (!found || name < *found) found = name;
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string ExistingSpelling(const std::string &name) {
  if (name.empty() || Exists(name)) return name;
  std::vector<std::string> parts;
  size_t start = 0;
  // A leading or trailing slash gives an empty part: "/a/" becomes "", "a", "".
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
    // After a leading slash the path so far is empty, which here means the root.
    const std::optional<std::string> other = EntryIgnoringCase(folder.empty() && i > 0 ? "/" : folder, part);
    // One part without a match gives back the whole name as written, with no folders respelled.
    if (!other) return name;
    path += *other;
  }
  return path;
}

}  // namespace sim
