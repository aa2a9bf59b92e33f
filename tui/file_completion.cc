/*
 * Splits the typed name at its last slash, reads that folder once and keeps the entries whose
 * names begin with the rest. The sorted matches are then narrowed to their common beginning, which
 * becomes the new text. If the folder can't be opened or nothing matches, the typed text comes
 * back unchanged with no choices.
 */
#include "file_completion.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace tui {
namespace {

bool IsFolder(const std::string &path) {
  // stat follows symbolic links, so a link to a folder counts as a folder. A failed stat counts as
  // a plain file.
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

}  // namespace

Completion CompleteFileName(const std::string &typed) {
  const size_t slash = typed.rfind('/');
  // The folder keeps its slash so that a name can be appended directly: "src/ma" splits into
  // "src/" and "ma".
  const std::string folder = slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
  const std::string start = slash == std::string::npos ? typed : typed.substr(slash + 1);
  Completion out{typed, {}};
  DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return out;
  while (const dirent *entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Hidden names only when asked for.
    if (name[0] == '.' && (start.empty() || start[0] != '.')) continue;
    if (name.size() < start.size() || strncasecmp(name.c_str(), start.c_str(), start.size()) != 0) continue;
    out.choices.push_back(IsFolder(folder + name) ? name + "/" : name);
  }
  closedir(dir);
  if (out.choices.empty()) return out;
  std::sort(out.choices.begin(), out.choices.end());
  // What every choice shares, in the first one's letter case.
  std::string shared = out.choices.front();
  for (const std::string &c : out.choices) {
    size_t n = 0;
    while (n < shared.size() && n < c.size() && SameLetter(shared[n], c[n])) ++n;
    shared.resize(n);
  }
  if (shared.size() >= start.size()) out.text = folder + shared;
  return out;
}

}  // namespace tui
