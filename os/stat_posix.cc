/*
 * Translates a struct stat into the system-neutral FileInfo, with the file type taken from the
 * mode bits and both times folded into single nanosecond counts.
 */
#include "os/stat_posix.h"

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

}  // namespace

void FillFileInfo(const struct stat &st, FileInfo &info) {
  info.kind = KindOf(st.st_mode);
  info.size = static_cast<uint64_t>(st.st_size);
  info.links = st.st_nlink;
  info.device = st.st_dev;
  info.inode = st.st_ino;
  constexpr int64_t kNanosecondsPerSecond = 1000000000;
  // Nanoseconds since the epoch: 5 s and 250 ns give 5000000250.
  info.modified = st.st_mtim.tv_sec * kNanosecondsPerSecond + st.st_mtim.tv_nsec;
  info.changed = st.st_ctim.tv_sec * kNanosecondsPerSecond + st.st_ctim.tv_nsec;
  // The mode also carries the file type, which the mask drops.
  info.permissions = st.st_mode & kPermissionBits;
  info.owner = st.st_uid;
  info.group = st.st_gid;
}

}  // namespace os
