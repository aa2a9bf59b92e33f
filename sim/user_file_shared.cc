// The parts of users' files both systems' implementations share.
#include "user_file.h"

namespace sim {

// Compares file stamps field by field and builds the texts a user sees: a line naming the file and
// the reason for a failed save or open, and a phrase for a file that is not regular.
bool FileStamp::operator==(const FileStamp &other) const {
  if (exists != other.exists) return false;
  // Two stamps of no file are equal whatever their other fields hold, so a save that expected no
  // file passes while there is still none.
  if (!exists) return true;
  const auto same = [](const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
  return device == other.device && inode == other.inode && size == other.size && same(modified, other.modified) &&
         same(changed, other.changed);
}

std::string SaveError(std::string_view name, std::string_view reason) {
  return "cannot save '" + std::string(name) + "': " + std::string(reason);
}

std::string OpenError(std::string_view name, std::string_view reason) {
  return "cannot open '" + std::string(name) + "': " + std::string(reason);
}

const char *KindName(os::FileKind kind) {
  switch (kind) {
    case os::FileKind::Folder: return "is a directory";
    case os::FileKind::Fifo: return "is a FIFO, not a regular file";
    case os::FileKind::Device: return "is a device, not a regular file";
    case os::FileKind::Socket: return "is a socket, not a regular file";
    default: return "is not a regular file";
  }
}

}  // namespace sim
