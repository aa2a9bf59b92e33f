#include "os/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>

#include "os/file_replace.h"
#include "os/rename_posix.h"

namespace os {
namespace {

// The temporary name of a new file, in name's folder (its first folderLength
// bytes): "." and the file's own name (cut to leave room), ".vk", the process
// number and a letter for the attempt (one of another process may be left
// there). Async-signal-safe.
constexpr int kNewFileAttempts = 16;
bool NewFileTemporaryName(const char *name, size_t folderLength, int attempt, char *out, size_t size) {
  constexpr unsigned kBase = 10;
  char digits[std::numeric_limits<unsigned>::digits10 + 1];
  size_t count = 0;
  for (auto pid = static_cast<unsigned>(getpid()); count == 0 || pid > 0; pid /= kBase) {
    digits[count++] = static_cast<char>('0' + pid % kBase);
  }
  const char *own = name + folderLength;
  const size_t room = kLongestFileName - 1 - kTemporaryMark.size() - count - 1;
  const size_t ownLength = std::min(std::strlen(own), room);
  const size_t length = folderLength + 1 + ownLength + kTemporaryMark.size() + count + 1;
  if (length + 1 > size) return false;
  char *at = out;
  std::memcpy(at, name, folderLength);
  at += folderLength;
  *at++ = '.';
  std::memcpy(at, own, ownLength);
  at += ownLength;
  std::memcpy(at, kTemporaryMark.data(), kTemporaryMark.size());
  at += kTemporaryMark.size();
  for (size_t i = 0; i < count; ++i) *at++ = digits[count - 1 - i];
  *at++ = static_cast<char>('a' + attempt);
  *at = '\0';
  return true;
}

}  // namespace

int CreateNewFile(const char *name, FileMode mode, ByteSource source) {
  return CreateNewFileIn(Handle(AT_FDCWD), name, mode, source);
}

int CreateNewFileIn(Handle folderHandle, const char *name, FileMode mode, ByteSource source) {
  const int folder = static_cast<int>(folderHandle.native());
  // Looked at first, so a name taken costs no writing.
  struct stat there {};
  if (fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  // Written under a name of its own and given name only when whole: a copy
  // cut short (the program killed outright, the power gone) never passes for
  // the whole text.
  char temp[PATH_MAX];
  const char *slash = std::strrchr(name, '/');
  const size_t folderLength = slash ? static_cast<size_t>(slash - name) + 1 : 0;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kNewFileAttempts; ++attempt) {
    if (!NewFileTemporaryName(name, folderLength, attempt, temp, sizeof temp)) return ENAMETOOLONG;
    fd = openat(folder, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  int error = WriteAllFrom(Handle(fd), source);
  if (!error && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  if (!error) error = RenameNoReplaceAt(folder, temp, name);
  // Ours alone (O_EXCL): an incomplete copy is removed rather than trusted.
  if (error) unlinkat(folder, temp, 0);
  return error;
}

}  // namespace os
