/*
 * Lists folders, splits paths and makes temporary entries with POSIX calls. ListFolder and
 * ReadFolder both run on EachEntry, which owns the open folder and hands it with each name to a
 * callback that cannot stop the walk. Results are appended: what the vector held before stays, and
 * so do entries read before a failure.
 */
#include "os/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "os/stat_posix.h"

namespace os {

namespace {

// Calls each(dir, name) for every entry but "." and ".."; false with errno set.
template <typename Each>
bool EachEntry(const std::string &folder, Each each) {
  DIR *dir = opendir(folder.c_str());
  if (!dir) return false;
  errno = 0;
  while (const dirent *entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) each(dir, entry->d_name);
    // readdir returns null both at the end and on an error, and only errno tells them apart; the
    // callback may have changed it, so it is cleared before each read.
    errno = 0;
  }
  const int readError = errno;
  closedir(dir);
  // closedir may overwrite errno, so the read's result is put back.
  errno = readError;
  return readError == 0;
}

}  // namespace

bool ListFolder(const std::string &folder, std::vector<std::string> &names) {
  return EachEntry(folder, [&](DIR *, const char *name) { names.emplace_back(name); });
}

bool ReadFolder(const std::string &folder, std::vector<FolderEntry> &entries) {
  return EachEntry(folder, [&](DIR *dir, const char *name) {
    // Looked up beside the open folder, not by the whole path again.
    struct stat st {};
    if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    FolderEntry entry{name, {}};
    FillFileInfo(st, entry.info);
    entries.push_back(std::move(entry));
  });
}

bool ChangeFolder(const std::string &folder) { return chdir(folder.c_str()) == 0; }

std::string TempFolder() {
  const char *dir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return dir && *dir ? dir : "/tmp";
}

std::string MakeTemporaryFolder(const std::string &prefix) {
  std::string name = prefix + "XXXXXX";
  // mkdtemp writes the chosen letters over the six X's in place, so name then holds the real path.
  if (!mkdtemp(name.data())) return {};
  return name;
}

std::string FolderOfPath(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/etc/hosts" gives "/etc"; "/hosts" gives "/", since cutting at 0 would leave nothing.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOfPath(const std::string &path) {
  const size_t slash = path.rfind('/');
  // A path ending in a slash has an empty last part.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAbsolutePath(std::string_view path) { return path.starts_with('/'); }

Handle MakeTemporaryFile(const std::string &prefix, std::string &name) {
  name = prefix + "XXXXXX";
  // O_CLOEXEC keeps the descriptor out of programs started later.
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Handle();
  return Handle(fd);
}

void SetEnvironment(const std::string &name, const std::string &value) { setenv(name.c_str(), value.c_str(), 1); }

}  // namespace os
