#include "machine/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "host/host.h"

namespace vorkdemo {

namespace {
constexpr mode_t kNormalFileMode = 0644;

// Asks the host's fault seam how many bytes the operation may move.
int32_t FaultFor(int16_t operation, int32_t requested) {
  const auto fault = Host().FileFault;
  return fault != nullptr ? fault(operation, requested) : kFileFaultNone;
}

bool Fails(int16_t operation) { return FaultFor(operation, 0) == kFileFaultFail; }

// The count an operation may move: cut by the seam, or -1 when it must fail.
int64_t AllowedCount(int16_t operation, uint32_t count) {
  const int32_t requested = static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX));
  const int32_t fault = FaultFor(operation, requested);
  if (fault == kFileFaultFail) return -1;
  if (fault == kFileFaultNone) return count;
  return std::min<int64_t>(count, fault);
}

#ifdef O_NONBLOCK
constexpr int kNoWait = O_NONBLOCK;
#else
constexpr int kNoWait = 0;  // no FIFOs to wait on
#endif

// Opens name only when it is a regular file. A FIFO or a device would block
// the host's one thread (or swallow the text), so it is opened without waiting,
// looked at, and refused; a regular file goes on with blocking calls.
int OpenRegular(const char *name, int flags, mode_t mode = 0) {
  const int fd = open(name, flags | kNoWait, mode);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
#ifdef O_NONBLOCK
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
#endif
  return fd;
}

// Empties a regular file opened by OpenRegular; the emptying waits for the
// look, so nothing else is ever cut.
int Emptied(int fd) {
  if (fd >= 0 && ftruncate(fd, 0) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

#ifdef S_ISLNK
bool LookAtName(const char *name, struct stat &info) { return lstat(name, &info) == 0; }
bool IsLink(const struct stat &info) { return S_ISLNK(info.st_mode); }
#else
bool LookAtName(const char *name, struct stat &info) { return stat(name, &info) == 0; }
bool IsLink(const struct stat &) { return false; }  // no links to take away
#endif

int WhenceOf(SeekFrom from) {
  switch (from) {
    case SeekFrom::Current: return SEEK_CUR;
    case SeekFrom::End: return SEEK_END;
    case SeekFrom::Start: break;
  }
  return SEEK_SET;
}
}  // namespace

FileHandle FileOpenRead(const char *name) {
  if (Fails(kFileOpOpen)) return kNoFile;
  const int fd = OpenRegular(name, O_RDONLY);
  return fd < 0 ? kNoFile : fd;
}

FileHandle FileCreate(const char *name) {
  if (Fails(kFileOpCreate)) return kNoFile;
  const int fd = Emptied(OpenRegular(name, O_RDWR | O_CREAT, kNormalFileMode));
  return fd < 0 ? kNoFile : fd;
}

FileHandle FileCreateOwn(const char *name) {
  if (Fails(kFileOpCreate)) return kNoFile;
  struct stat info {};
  if (LookAtName(name, info)) {
    // A FIFO or a device keeps its name; a link there is taken away, not followed.
    if (!S_ISREG(info.st_mode) && !IsLink(info)) return kNoFile;
    if (unlink(name) != 0) return kNoFile;
  }
  // Exclusive: a name planted since the look is refused, never written through.
  const int fd = OpenRegular(name, O_RDWR | O_CREAT | O_EXCL, kNormalFileMode);
  return fd < 0 ? kNoFile : fd;
}

int32_t FileSeek(FileHandle file, int32_t offset, SeekFrom from) {
  if (file == kNoFile || Fails(kFileOpSeek)) return -1;
  const off_t pos = lseek(file, offset, WhenceOf(from));
  // Here -1 covers both a failed lseek and a position too large for int32_t.
  return pos < 0 || pos > INT32_MAX ? -1 : static_cast<int32_t>(pos);
}

int32_t FileRead(FileHandle file, void *buffer, uint32_t count) {
  if (file == kNoFile) return -1;
  const int64_t allowed = AllowedCount(kFileOpRead, count);
  if (allowed < 0) return -1;
  const ssize_t got = read(file, buffer, static_cast<size_t>(allowed));
  return got < 0 ? -1 : static_cast<int32_t>(got);
}

int32_t FileWrite(FileHandle file, const void *buffer, uint32_t count) {
  if (file == kNoFile) return -1;
  const int64_t allowed = AllowedCount(kFileOpWrite, count);
  if (allowed < 0) return -1;
  // The seam or the system may write fewer bytes than asked without an error, so callers must
  // compare the count.
  const ssize_t put = write(file, buffer, static_cast<size_t>(allowed));
  return put < 0 ? -1 : static_cast<int32_t>(put);
}

// Accepts kNoFile, so the result of a failed open can be passed here.
void FileClose(FileHandle file) {
  if (file == kNoFile) return;
  // An injected close fault is reported by nothing; the descriptor is never leaked.
  FaultFor(kFileOpClose, 0);
  close(file);
}

bool FileDelete(const char *name) {
  if (Fails(kFileOpDelete)) return false;
  return unlink(name) == 0;
}

}  // namespace vorkdemo
