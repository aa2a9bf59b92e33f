#include "file_set.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr const char *kDefaultInclude = "*.prg";

bool Matches(const std::vector<std::string> &globs, const std::string &name, const std::string &below) {
  return std::any_of(globs.begin(), globs.end(), [&](const std::string &glob) {
    return fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) == 0 ||
           fnmatch(glob.c_str(), below.c_str(), FNM_CASEFOLD | FNM_PATHNAME) == 0;
  });
}

bool Taken(const FileSetRules &rules, const std::string &name, const std::string &below) {
  if (rules.includes.empty()) return fnmatch(kDefaultInclude, name.c_str(), FNM_CASEFOLD) == 0;
  return Matches(rules.includes, name, below);
}

std::string Joined(const std::string &folder, const std::string &name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

void Walk(const std::string &folder, const std::string &below, const FileSetRules &rules,
          std::vector<FileSetEntry> &entries) {
  DIR *dir = opendir(folder.c_str());
  if (!dir) {
    entries.push_back({folder, std::strerror(errno)});
    return;
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent *entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int readError = errno;
  closedir(dir);
  if (readError != 0) {
    entries.push_back({folder, std::strerror(readError)});
    return;
  }
  std::sort(names.begin(), names.end());
  for (const std::string &name : names) {
    const std::string path = Joined(folder, name);
    const std::string inside = below.empty() ? name : below + "/" + name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || Matches(rules.excludes, name, inside)) continue;
    if (S_ISDIR(info.st_mode)) {
      Walk(path, inside, rules, entries);
    } else if (S_ISREG(info.st_mode) && Taken(rules, name, inside)) {
      entries.push_back({path, {}});
    }
  }
}

}  // namespace

std::vector<FileSetEntry> ExpandFileSet(const std::vector<std::string> &arguments, const FileSetRules &rules) {
  std::vector<FileSetEntry> entries;
  for (const std::string &argument : arguments) {
    struct stat info {};
    if (rules.recursive && stat(argument.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      Walk(argument, "", rules, entries);
    } else {
      entries.push_back({argument, {}});
    }
  }
  return entries;
}
