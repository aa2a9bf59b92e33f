#include "file_set.h"

#include "git_ignored.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr const char *kDefaultInclude = "*.prg";
constexpr std::string_view kAnyFolders = "**/";

// Where a path may be cut between folders: its start and after each '/'.
std::vector<size_t> FolderCuts(std::string_view path) {
  std::vector<size_t> cuts{0};
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '/') cuts.push_back(i + 1);
  }
  return cuts;
}

// Where "**/" stands for folders from pos on: at the glob's start or after a
// '/'; elsewhere it is two '*' as fnmatch has them.
size_t AnyFoldersAt(std::string_view glob, size_t pos) {
  for (size_t at = glob.find(kAnyFolders, pos); at != glob.npos; at = glob.find(kAnyFolders, at + 1)) {
    if (at == 0 || glob[at - 1] == '/') return at;
  }
  return glob.npos;
}

// fnmatch on a path, where "**/" stands for any number of folders, none
// included: fnmatch alone wants one there. Each pair of places in the glob and
// the path is tried once, so no glob of many "**/" takes long.
bool PathMatches(std::string_view glob, std::string_view path) {
  const auto plain = [](std::string_view pattern, std::string_view text) {
    return fnmatch(std::string(pattern).c_str(), std::string(text).c_str(), FNM_CASEFOLD | FNM_PATHNAME) == 0;
  };
  const std::vector<size_t> cuts = FolderCuts(path);
  std::set<std::pair<size_t, size_t>> tried;
  const std::function<bool(size_t, size_t)> from = [&](size_t inGlob, size_t inPath) {
    if (!tried.insert({inGlob, inPath}).second) return false;
    const size_t any = AnyFoldersAt(glob, inGlob);
    if (any == glob.npos) return plain(glob.substr(inGlob), path.substr(inPath));
    const std::string_view before = glob.substr(inGlob, any - inGlob);
    for (auto head = std::lower_bound(cuts.begin(), cuts.end(), inPath); head != cuts.end(); ++head) {
      if (!plain(before, path.substr(inPath, *head - inPath))) continue;
      for (auto rest = head; rest != cuts.end(); ++rest) {
        if (from(any + kAnyFolders.size(), *rest)) return true;
      }
    }
    return false;
  };
  return from(0, 0);
}

bool Matches(const std::vector<std::string> &globs, const std::string &name, const std::string &below) {
  return std::any_of(globs.begin(), globs.end(), [&](const std::string &glob) {
    return fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) == 0 || PathMatches(glob, below);
  });
}

bool Taken(const FileSetRules &rules, const std::string &name, const std::string &below) {
  if (rules.includes.empty()) return fnmatch(kDefaultInclude, name.c_str(), FNM_CASEFOLD) == 0;
  return Matches(rules.includes, name, below);
}

std::string Joined(const std::string &folder, const std::string &name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// What a walk leaves out besides the excludes: hidden folders and what git
// ignores, unless everything is asked for.
struct Ignored {
  bool hiddenFolders = false;
  std::set<std::string> byGit;  // relative to the DIR walked; folders with a '/'
};

void Walk(const std::string &folder, const std::string &below, const FileSetRules &rules, const Ignored &ignored,
          std::vector<FileSetEntry> &entries) {
  DIR *dir = opendir(folder.c_str());
  if (!dir) {
    entries.push_back({folder, std::strerror(errno)});
    return;
  }
  struct Found {
    std::string name;
    struct stat info;
  };
  std::vector<Found> found;
  errno = 0;
  while (const dirent *entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // Looked up beside the open folder, not by the whole path again.
    struct stat info {};
    if (name != "." && name != ".." && fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
      found.push_back({name, info});
    errno = 0;
  }
  const int readError = errno;
  closedir(dir);
  if (readError != 0) {
    entries.push_back({folder, std::strerror(readError)});
    return;
  }
  std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.name < b.name; });
  for (const Found &entry : found) {
    const std::string inside = below.empty() ? entry.name : below + "/" + entry.name;
    if (Matches(rules.excludes, entry.name, inside)) continue;
    if (S_ISDIR(entry.info.st_mode)) {
      if (ignored.hiddenFolders && entry.name.starts_with('.')) continue;
      if (ignored.byGit.contains(inside + "/")) continue;
      Walk(Joined(folder, entry.name), inside, rules, ignored, entries);
    } else if (S_ISREG(entry.info.st_mode) && !ignored.byGit.contains(inside) && Taken(rules, entry.name, inside)) {
      entries.push_back({Joined(folder, entry.name), {}, static_cast<uint64_t>(entry.info.st_size)});
    }
  }
}

}  // namespace

std::vector<FileSetEntry> ExpandFileSet(const std::vector<std::string> &arguments, const FileSetRules &rules) {
  std::vector<FileSetEntry> entries;
  for (const std::string &argument : arguments) {
    struct stat info {};
    const bool known = stat(argument.c_str(), &info) == 0;
    if (rules.recursive && known && S_ISDIR(info.st_mode)) {
      Ignored ignored;
      if (!rules.everything) {
        ignored.hiddenFolders = true;
        ignored.byGit = GitIgnoredBelow(argument);
      }
      Walk(argument, "", rules, ignored, entries);
    } else {
      entries.push_back({argument, {}, known && S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0});
    }
  }
  return entries;
}
