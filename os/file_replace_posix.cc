/*
 * Moves files between names with rename and its Linux variants, and syncs folders so that new
 * names last. FlushToDisk belongs before the rename, or a crash could leave the name on a file
 * whose bytes never arrived. ReplaceWith syncs the folder itself, while MoveOver and ExchangeNames
 * leave that to the caller.
 */
#include "os/file_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "os/folder.h"
#include "os/rename_posix.h"

namespace os {

bool FlushToDisk(Handle file) { return fsync(static_cast<int>(file.native())) == 0; }

bool ReplaceWith(const std::string &from, const std::string &to) {
  if (rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolderOf(to);
  return true;
}

bool ReplacingKeepsAttributes() { return false; }

bool ExchangeNames(const std::string &first, const std::string &second) {
  return renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0;
}

int RenameNoReplaceAt(int folder, const char *from, const char *to) {
  if (renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return 0;
  // Only these two lead to the next way; EEXIST goes straight back, so an existing name is never
  // taken for a missing feature.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a hard link fails on an existing name too.
  if (linkat(folder, from, folder, to, 0) == 0) {
    unlinkat(folder, from, 0);
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  // Nor hard links (FAT): the name is looked at, then taken.
  if (faccessat(folder, to, F_OK, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return renameat(folder, from, folder, to) == 0 ? 0 : errno;
}

bool RenameNoReplace(const std::string &from, const std::string &to) {
  const int error = RenameNoReplaceAt(AT_FDCWD, from.c_str(), to.c_str());
  // The helper returns its error, so errno is set here, to 0 on success.
  errno = error;
  return error == 0;
}

bool MoveOver(const std::string &from, const std::string &to) {
  return renameat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str()) == 0;
}

void SyncFolderOf(const std::string &path) {
  const int folder = open(FolderOfPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  (void)fsync(folder);
  close(folder);
}

bool ReadOnlyForUser(const std::string &path, const FileInfo &info) {
  // AT_EACCESS asks for the effective user, not the real one. Failures other than EACCES, such as
  // a missing file, do not count as read-only.
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno == EACCES;
  return geteuid() == 0 && (info.permissions & kWriteBits) == 0;
}

}  // namespace os
