/*
 * Copies owner, mode, access list and user attributes onto a new file, each in its own call with
 * no shared state. The new file is reached only through its open handle, while the original comes
 * as a path or as information gathered earlier. The caller sets the order: owner before mode,
 * since a change of owner can clear set-ID bits, then the access list.
 */
#include "os/file_metadata.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace os {
namespace {

int Fd(Handle handle) { return static_cast<int>(handle.native()); }

}  // namespace

int KeepOwner(Handle made, const FileInfo &original) {
  struct stat info {};
  if (fstat(Fd(made), &info) != 0) return errno;
  // A user without the right to change owners is not refused when there is nothing to change.
  if (info.st_uid == original.owner && info.st_gid == original.group) return 0;
  return fchown(Fd(made), original.owner, original.group) == 0 ? 0 : errno;
}

// FUSE FAT gives ENOSYS.
int GiveMode(Handle made, FileMode mode) {
  if (fchmod(Fd(made), mode) == 0) return 0;
  const int error = errno;
  if (error == ENOSYS || error == EOPNOTSUPP) return 0;
  struct stat info {};
  // Any other failure is forgiven only if the bits already match: EPERM when 0644 is asked for and
  // already there gives 0.
  return fstat(Fd(made), &info) == 0 && (info.st_mode & kPermissionBits) == mode ? 0 : error;
}

int KeepAccessList(Handle made, const std::string &original) {
  constexpr const char *kAccessList = "system.posix_acl_access";
  // Far more than the entries a file system stores for one file.
  char list[8192];
  const ssize_t n = getxattr(original.c_str(), kAccessList, list, sizeof list);
  if (n < 0 && errno == ENODATA) {
    // ENODATA here means made had no list to remove either.
    return fremovexattr(Fd(made), kAccessList) == 0 || errno == ENODATA || errno == ENOTSUP ? 0 : errno;
  }
  if (n < 0) return errno == ENOTSUP ? 0 : errno;
  return fsetxattr(Fd(made), kAccessList, list, static_cast<size_t>(n), 0) == 0 ? 0 : errno;
}

int KeepUserAttributes(Handle made, const std::string &original) {
  constexpr std::string_view kUserSpace = "user.";
  ssize_t size = llistxattr(original.c_str(), nullptr, 0);
  if (size < 0) return errno == ENOTSUP ? 0 : errno;
  std::string names(static_cast<size_t>(size), '\0');
  size = llistxattr(original.c_str(), names.data(), names.size());
  if (size < 0) return errno;
  // The list may have shrunk since its size was asked; leftover zero bytes would read as empty
  // names.
  names.resize(static_cast<size_t>(size));
  std::string value;
  // Names lie end to end, each closed by a zero byte: after "user.a" at 0 the next starts at 7.
  for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char *name = names.c_str() + at;
    if (!std::string_view(name).starts_with(kUserSpace)) continue;
    const ssize_t length = lgetxattr(original.c_str(), name, nullptr, 0);
    if (length < 0) return errno == ENODATA ? 0 : errno;
    value.resize(static_cast<size_t>(length));
    const ssize_t got = lgetxattr(original.c_str(), name, value.data(), value.size());
    if (got < 0) return errno;
    if (fsetxattr(Fd(made), name, value.data(), static_cast<size_t>(got), 0) != 0) return errno;
  }
  return 0;
}

FileMode NewFileMode(FileMode mode) {
  // The mask can only be read by setting it, so it is put back at once. Mode 0666 under mask 022
  // gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return mode & ~mask & kPermissionBits;
}

}  // namespace os
