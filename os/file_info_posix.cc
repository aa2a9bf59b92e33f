/*
 * Answers questions about files through POSIX calls, which leave the reason for a failure in
 * errno. Both forms of Examine pass their stat result to FillFileInfo and leave info untouched on
 * failure.
 */
#include "os/file_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "os/stat_posix.h"

namespace os {
bool Examine(const std::string &path, FileInfo &info, LinkRule links) {
  struct stat st {};
  if ((links == LinkRule::Follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) return false;
  FillFileInfo(st, info);
  return true;
}

bool Examine(Handle handle, FileInfo &info) {
  struct stat st {};
  if (fstat(static_cast<int>(handle.native()), &st) != 0) return false;
  FillFileInfo(st, info);
  return true;
}

Handle OpenToRead(const std::string &path) {
  // O_NOCTTY keeps a terminal opened by name from becoming the controlling one.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Handle();
  // Reads wait again, as the caller expects of a file it has looked at.
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    // close may overwrite errno, so the reason is kept across it.
    const int why = errno;
    close(fd);
    errno = why;
    return Handle();
  }
  return Handle(fd);
}

bool RemoveFile(const std::string &path) { return unlink(path.c_str()) == 0; }

uint32_t EffectiveUser() { return geteuid(); }

bool ReadLink(const std::string &link, std::string &to) {
  char points[PATH_MAX];
  const ssize_t n = readlink(link.c_str(), points, sizeof points);
  if (n < 0) return false;
  // readlink cuts a long target without an error, so a full buffer is refused as possibly
  // incomplete.
  if (static_cast<size_t>(n) == sizeof points) {
    errno = ENAMETOOLONG;
    return false;
  }
  to.assign(points, static_cast<size_t>(n));
  return true;
}

bool MakeLink(const std::string &target, const std::string &name) {
  return symlink(target.c_str(), name.c_str()) == 0;
}

}  // namespace os
