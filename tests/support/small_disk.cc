/*
 * Mounts a tmpfs of a chosen size on a new folder and can fill it, so that writes there really run
 * out of space. The destructor unmounts before it removes the folder.
 */
#include "support/small_disk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace vork_test {

SmallDisk::~SmallDisk() {
  // A lazy unmount succeeds even while files on the disk are still open.
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  if (!path_.empty()) std::filesystem::remove_all(path_);
}

bool SmallDisk::Mount(size_t bytes, std::string *why) {
  char pattern[] = "/tmp/vork-disk-XXXXXX";
  if (!mkdtemp(pattern)) {
    *why = std::strerror(errno);
    return false;
  }
  // Kept before mounting, so the destructor removes the folder when the mount fails too.
  path_ = pattern;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (mount("tmpfs", pattern, "tmpfs", 0, options.c_str()) != 0) {
    *why = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + "); run as root";
    return false;
  }
  mounted_ = true;
  return true;
}

void FillDisk(const std::filesystem::path &folder, size_t room) {
  struct statvfs info {};
  if (statvfs(folder.c_str(), &info) != 0) return;
  // f_bavail counts units of f_frsize: 16 units of 4096 are 65536 bytes, and a room of 4096 then
  // makes a filler of 61440.
  const size_t free = static_cast<size_t>(info.f_bavail) * info.f_frsize;
  if (free <= room) return;
  std::ofstream(folder / "filler", std::ios::binary) << std::string(free - room, 'f');
}

}  // namespace vork_test
