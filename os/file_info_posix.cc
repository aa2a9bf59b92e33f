#include "os/file_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace os {
namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISLNK(mode)) return FileKind::Link;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

void Fill(const struct stat &st, FileInfo &info) {
  info.kind = KindOf(st.st_mode);
  info.size = static_cast<uint64_t>(st.st_size);
  info.links = st.st_nlink;
  info.device = st.st_dev;
  info.inode = st.st_ino;
}

}  // namespace

bool Examine(const std::string &path, FileInfo &info, LinkRule links) {
  struct stat st {};
  if ((links == LinkRule::Follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) return false;
  Fill(st, info);
  return true;
}

bool Examine(Handle handle, FileInfo &info) {
  struct stat st {};
  if (fstat(static_cast<int>(handle.native()), &st) != 0) return false;
  Fill(st, info);
  return true;
}

Handle OpenToRead(const std::string &path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Handle();
  // Reads wait again, as the caller expects of a file it has looked at.
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int why = errno;
    close(fd);
    errno = why;
    return Handle();
  }
  return Handle(fd);
}

bool RemoveFile(const std::string &path) { return unlink(path.c_str()) == 0; }

bool MakeLink(const std::string &target, const std::string &name) {
  return symlink(target.c_str(), name.c_str()) == 0;
}

}  // namespace os
