// The files a batch command works on, from its command line: each FILE as
// given, and with recursion each DIR as the program files under it, in a fixed
// order (a folder's entries sorted by name, depth first), so every run over
// the same tree takes the same files in the same order. Hidden folders inside
// a DIR and, in a git work tree, what git ignores are left out unless asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FileSetRules {
  bool recursive = false;             // without it a DIR is refused as a directory
  std::vector<std::string> includes;  // globs; none: names ending in .prg in any case
  std::vector<std::string> excludes;  // globs; a folder matching one is not entered
  bool everything = false;            // hidden folders and what git ignores are taken too
};

struct FileSetEntry {
  std::string path;   // as given, or the DIR joined with the names under it
  std::string error;  // why it cannot be taken (a folder that cannot be read); empty when it can
  uint64_t size = 0;  // as the walk saw it (0 for what is no regular file): the work it will be
};

// Globs are matched without regard to letter case, against the name alone and
// against the path below the DIR given, where "**/" is any number of folders
// (none too) as in .gitignore. Symbolic links and other files that
// are not regular are not taken from inside a DIR; a FILE named on the
// command line is always taken, whatever it is.
std::vector<FileSetEntry> ExpandFileSet(const std::vector<std::string> &arguments, const FileSetRules &rules);
