#include "os/file_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace os {
namespace {

std::string FolderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename itself is on the disk once the folder is.
void SyncFolder(const std::string &path) {
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
}

}  // namespace

bool FlushToDisk(Handle file) { return fsync(static_cast<int>(file.native())) == 0; }

bool ReplaceWith(const std::string &from, const std::string &to) {
  if (rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolder(to);
  return true;
}

bool RenameNoReplace(const std::string &from, const std::string &to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    SyncFolder(to);
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a second name made only where none is.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  SyncFolder(to);
  return true;
}

bool MarkedReadOnly(const std::string &) { return false; }

}  // namespace os
