#include "file_set.h"

#include "git_ignored.h"
#include "os/folder.h"

#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr const char *kDefaultInclude = "*.prg";
constexpr std::string_view kAnyFolders = "**/";

// Where a path may be cut between folders: its start and after each '/'.
std::vector<size_t> FolderCuts(std::string_view path) {
  // "src/a/b.prg" gives 0, 4 and 6.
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
    // The views are copied because fnmatch needs terminated strings. FNM_PATHNAME keeps a '*' from
    // crossing a '/'.
    return fnmatch(std::string(pattern).c_str(), std::string(text).c_str(), FNM_CASEFOLD | FNM_PATHNAME) == 0;
  };
  const std::vector<size_t> cuts = FolderCuts(path);
  std::set<std::pair<size_t, size_t>> tried;
  const std::function<bool(size_t, size_t)> from = [&](size_t inGlob, size_t inPath) {
    // A success ends the whole search, so a pair met again has already failed.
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
  // An empty list matches nothing, so without excludes nothing is left out.
  return std::any_of(globs.begin(), globs.end(), [&](const std::string &glob) {
    return fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) == 0 || PathMatches(glob, below);
  });
}

bool Taken(const FileSetRules &rules, const std::string &name, const std::string &below) {
  // Include globs replace the default, they do not add to it.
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
  std::vector<os::FolderEntry> found;
  if (!os::ReadFolder(folder, found)) {
    entries.push_back({folder, os::ErrorText(errno)});
    return;
  }
  std::sort(found.begin(), found.end(),
            [](const os::FolderEntry &a, const os::FolderEntry &b) { return a.name < b.name; });
  for (const os::FolderEntry &entry : found) {
    const std::string inside = below.empty() ? entry.name : below + "/" + entry.name;
    if (Matches(rules.excludes, entry.name, inside)) continue;
    if (entry.info.kind == os::FileKind::Folder) {
      if (ignored.hiddenFolders && entry.name.starts_with('.')) continue;
      if (ignored.byGit.contains(inside + "/")) continue;
      Walk(Joined(folder, entry.name), inside, rules, ignored, entries);
    } else if (entry.info.kind == os::FileKind::Regular && !ignored.byGit.contains(inside) && Taken(rules, entry.name, inside)) {
      entries.push_back({Joined(folder, entry.name), {}, entry.info.size});
    }
  }
}

}  // namespace

std::vector<FileSetEntry> ExpandFileSet(const std::vector<std::string> &arguments, const FileSetRules &rules) {
  std::vector<FileSetEntry> entries;
  for (const std::string &argument : arguments) {
    os::FileInfo info;
    const bool known = os::Examine(argument, info);
    if (rules.recursive && known && info.kind == os::FileKind::Folder) {
      Ignored ignored;
      if (!rules.everything) {
        ignored.hiddenFolders = true;
        ignored.byGit = GitIgnoredBelow(argument);
      }
      Walk(argument, "", rules, ignored, entries);
    } else {
      entries.push_back({argument, {}, known && info.kind == os::FileKind::Regular ? info.size : 0});
    }
  }
  return entries;
}
