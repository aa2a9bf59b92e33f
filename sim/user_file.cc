#include "user_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "os/memory.h"

namespace sim {
namespace {

// ---- the registry of temporary files ------------------------------------------
// Fixed slots so the signal handler reads them without allocating. A slot's
// name is complete before it is marked used, and marked unused before reuse.

constexpr int kTemporarySlots = 16;
constexpr size_t kTemporaryNameSize = PATH_MAX;
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCleanedSignalCount = sizeof kCleanedSignals / sizeof kCleanedSignals[0];

// What a slot holds: nothing, a temporary file, or a scratch folder.
enum SlotUse : int { kFree = 0, kFile = 1, kFolder = 2 };

struct TemporarySlot {
  std::atomic<int> used{kFree};
  char name[kTemporaryNameSize];
};
TemporarySlot gTemporaries[kTemporarySlots];
// The handler each cleaned signal had before ours.
struct sigaction gPrevious[kCleanedSignalCount];

// Folders below a scratch folder removed at most this deep, so the handler's
// stack stays small; what lies deeper stays.
constexpr int kMaxRemovedDepth = 8;
constexpr size_t kEntryBufferSize = 2048;
constexpr int kMaxPasses = 64;

// Removes name (in the folder parent) with all it holds, by system calls
// alone: a folder's entries are read with getdents64 into the stack, so it
// runs in a signal handler. Entries removed while the folder is read may hide
// others, so it is read again until a pass removes nothing.
void RemoveTree(int parent, const char *name, int depth) {
  const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    unlinkat(parent, name, 0);  // a file, a link
    return;
  }
  bool removed = true;
  for (int pass = 0; removed && pass < kMaxPasses; ++pass) {
    removed = false;
    lseek(fd, 0, SEEK_SET);
    alignas(struct dirent64) char entries[kEntryBufferSize];
    ssize_t n;
    while ((n = getdents64(fd, entries, sizeof entries)) > 0) {
      for (ssize_t at = 0; at < n;) {
        const auto *entry = reinterpret_cast<const struct dirent64 *>(entries + at);
        at += entry->d_reclen;
        const char *entryName = entry->d_name;
        if (!std::strcmp(entryName, ".") || !std::strcmp(entryName, "..")) continue;
        if (entry->d_type != DT_DIR && unlinkat(fd, entryName, 0) == 0) {
          removed = true;
        } else if ((entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) && depth < kMaxRemovedDepth) {
          RemoveTree(fd, entryName, depth + 1);
          removed = true;
        }
      }
    }
  }
  close(fd);
  unlinkat(parent, name, AT_REMOVEDIR);
}

void RemoveTemporaries() {
  for (TemporarySlot &slot : gTemporaries) {
    const int use = slot.used.load();
    if (use == kFile) unlink(slot.name);
    if (use == kFolder) RemoveTree(AT_FDCWD, slot.name, 0);
  }
}

void OnCleanedSignal(int sig, siginfo_t *info, void *context) {
  RemoveTemporaries();
  for (int i = 0; i < kCleanedSignalCount; ++i) {
    if (kCleanedSignals[i] != sig) continue;
    const struct sigaction &before = gPrevious[i];
    if (before.sa_flags & SA_SIGINFO) {
      before.sa_sigaction(sig, info, context);
    } else if (before.sa_handler == SIG_DFL) {
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      sigemptyset(&fallback.sa_mask);
      sigaction(sig, &fallback, nullptr);
      raise(sig);  // delivered, with the default action, once this handler returns
    } else if (before.sa_handler != SIG_IGN) {
      before.sa_handler(sig);
    }
  }
}

bool Ours(const struct sigaction &action) {
  return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == OnCleanedSignal;
}

// Put in front of whatever handler is there now (a front end may have
// installed its own since the last save); ignored signals are left ignored.
void InstallCleanup() {
  for (int i = 0; i < kCleanedSignalCount; ++i) {
    struct sigaction current {};
    sigaction(kCleanedSignals[i], nullptr, &current);
    if (Ours(current) || (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)) continue;
    gPrevious[i] = current;
    struct sigaction ours {};
    ours.sa_sigaction = OnCleanedSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigfillset(&ours.sa_mask);
    sigaction(kCleanedSignals[i], &ours, nullptr);
  }
}

// Blocks the cleaned signals while a temporary file is made and registered (or
// removed and unregistered), so none is left between the two steps.
class CleanedSignalsBlocked {
 public:
  CleanedSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kCleanedSignals) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~CleanedSignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  CleanedSignalsBlocked(const CleanedSignalsBlocked &) = delete;
  CleanedSignalsBlocked &operator=(const CleanedSignalsBlocked &) = delete;

 private:
  sigset_t saved_;
};

// ".NAME.vk" for NAME, the file's name cut to leave room for the rest within
// the longest name a folder takes.
constexpr size_t kLongestName = 255;
constexpr std::string_view kTemporaryMark = ".vk";
constexpr size_t kTemporarySuffix = 6;  // the XXXXXX, or the process number and a letter
std::string TemporaryNameFor(const std::string &fileName) {
  const size_t room = kLongestName - 1 - kTemporaryMark.size() - kTemporarySuffix;
  return "." + fileName.substr(0, room) + std::string(kTemporaryMark);
}

// A temporary file beside the target, registered while it lives; removed
// unless Keep was called.
class TemporaryFile {
 public:
  // False with errno set when it cannot be made. Named after the file it
  // stands for, so one left behind can be traced to it.
  bool Create(const std::string &folder, const std::string &forName) {
    std::string name = folder + "/" + TemporaryNameFor(forName) + "XXXXXX";
    if (name.size() >= kTemporaryNameSize) {
      errno = ENAMETOOLONG;
      return false;
    }
    CleanedSignalsBlocked blocked;
    for (int i = 0; i < kTemporarySlots && slot_ < 0; ++i) {
      if (gTemporaries[i].used.load() == kFree) slot_ = i;
    }
    if (slot_ < 0) {
      errno = EMFILE;
      return false;
    }
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
      slot_ = -1;
      return false;
    }
    name_ = name;
    std::memcpy(gTemporaries[slot_].name, name.c_str(), name.size() + 1);
    gTemporaries[slot_].used.store(kFile);
    InstallCleanup();
    return true;
  }
  ~TemporaryFile() {
    CloseFd();
    if (slot_ < 0) return;
    CleanedSignalsBlocked blocked;
    if (!kept_) unlink(name_.c_str());
    gTemporaries[slot_].used.store(kFree);
  }
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;

  int fd() const { return fd_; }
  const std::string &name() const { return name_; }
  // Gives 0 or the error of close.
  int CloseFd() {
    if (fd_ < 0) return 0;
    const int result = close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  // The file stays (renamed into place, or kept for the user).
  void Keep() { kept_ = true; }

 private:
  int fd_ = -1;
  int slot_ = -1;
  bool kept_ = false;
  std::string name_;
};

// ---- writing --------------------------------------------------------------------

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  sigaction(SIGXFSZ, nullptr, &current);
  if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
  }
}

// Gives 0 or the errno value. Async-signal-safe.
int WriteAll(int fd, ByteSource source) {
  for (;;) {
    const char *piece = nullptr;
    size_t n = source.next(source.context, &piece);
    if (n == SIZE_MAX) return errno ? errno : EIO;
    if (n == 0) return 0;
    while (n > 0) {
      const ssize_t put = write(fd, piece, n);
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (put == 0) return EIO;
      piece += put;
      n -= static_cast<size_t>(put);
    }
  }
}

struct ViewSource {
  std::string_view rest;
  static size_t Next(void *context, const char **piece) {
    auto *self = static_cast<ViewSource *>(context);
    *piece = self->rest.data();
    const size_t n = self->rest.size();
    self->rest = {};
    return n;
  }
};

FileStamp StampFrom(const struct stat &info) {
  FileStamp s;
  s.exists = true;
  s.device = info.st_dev;
  s.inode = info.st_ino;
  s.size = info.st_size;
  s.modified = info.st_mtim;
  s.changed = info.st_ctim;
  return s;
}

os::FileKind KindOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return os::FileKind::Folder;
  if (S_ISFIFO(mode)) return os::FileKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return os::FileKind::Device;
  if (S_ISSOCK(mode)) return os::FileKind::Socket;
  return os::FileKind::Other;
}

std::string SystemReason(int error) { return std::strerror(error); }

WriteResult Refused(Fault fault, std::string reason) {
  WriteResult r;
  r.fault = fault;
  r.reason = std::move(reason);
  return r;
}
WriteResult SystemRefused(int error) { return Refused(Fault::System, SystemReason(error)); }

constexpr const char *kChangedReason = "another program changed it since it was read";

// The folder of a path, "." for a bare name.
std::string FolderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// As many links in a row as the system follows.
constexpr int kMaxLinkHops = 40;

// Replaces the link's path by the path it points to; false with errno set.
bool FollowLink(std::string *path) {
  char points[PATH_MAX];
  const ssize_t n = readlink(path->c_str(), points, sizeof points);
  if (n < 0) return false;
  if (static_cast<size_t>(n) == sizeof points) {
    errno = ENAMETOOLONG;
    return false;
  }
  const std::string to(points, static_cast<size_t>(n));
  *path = to.starts_with('/') ? to : FolderOf(*path) + "/" + to;
  return true;
}

// A new file into place without replacing one that appeared meanwhile; both
// names in folder. Async-signal-safe.
int RenameNoReplace(int folder, const char *from, const char *to) {
  if (renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return 0;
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

void SyncFolder(const std::string &folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename is done: a folder that cannot be synced (some file systems
  // refuse) does not undo it, so its error is not the save's.
  (void)fsync(fd);
  close(fd);
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The owner and group of the original onto the temporary file; 0 or errno.
int KeepOwner(int fd, const struct stat &original) {
  struct stat made {};
  if (fstat(fd, &made) != 0) return errno;
  if (made.st_uid == original.st_uid && made.st_gid == original.st_gid) return 0;
  return fchown(fd, original.st_uid, original.st_gid) == 0 ? 0 : errno;
}

// The original's access list (grants beyond owner, group and others) onto the
// temporary file, or none where it had none: the folder's default list, which
// the new file took, must not replace it. 0 or errno. Set after fchmod, which
// would narrow its mask.
int KeepAccessList(int fd, const std::string &original) {
  constexpr const char *kAccessList = "system.posix_acl_access";
  // Far more than the entries a file system stores for one file.
  char list[8192];
  const ssize_t n = getxattr(original.c_str(), kAccessList, list, sizeof list);
  if (n < 0 && errno == ENODATA) {
    return fremovexattr(fd, kAccessList) == 0 || errno == ENODATA || errno == ENOTSUP ? 0 : errno;
  }
  if (n < 0) return errno == ENOTSUP ? 0 : errno;
  return fsetxattr(fd, kAccessList, list, static_cast<size_t>(n), 0) == 0 ? 0 : errno;
}

// The original's own extended attributes (user.*: a tag, a checksum, an origin
// URL) onto the temporary file; 0 or errno.
int KeepUserAttributes(int fd, const std::string &original) {
  constexpr std::string_view kUserSpace = "user.";
  ssize_t size = llistxattr(original.c_str(), nullptr, 0);
  if (size < 0) return errno == ENOTSUP ? 0 : errno;
  std::string names(static_cast<size_t>(size), '\0');
  size = llistxattr(original.c_str(), names.data(), names.size());
  if (size < 0) return errno;
  names.resize(static_cast<size_t>(size));
  std::string value;
  for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char *name = names.c_str() + at;
    if (!std::string_view(name).starts_with(kUserSpace)) continue;
    const ssize_t length = lgetxattr(original.c_str(), name, nullptr, 0);
    if (length < 0) return errno == ENODATA ? 0 : errno;
    value.resize(static_cast<size_t>(length));
    const ssize_t got = lgetxattr(original.c_str(), name, value.data(), value.size());
    if (got < 0) return errno;
    if (fsetxattr(fd, name, value.data(), static_cast<size_t>(got), 0) != 0) return errno;
  }
  return 0;
}

// fchmod where a file system may not hold modes at all (FUSE FAT: ENOSYS):
// that, or a file that has the mode already, is no reason to refuse.
int GiveMode(int fd, mode_t mode) {
  if (fchmod(fd, mode) == 0) return 0;
  const int error = errno;
  if (error == ENOSYS || error == EOPNOTSUPP) return 0;
  struct stat made {};
  return fstat(fd, &made) == 0 && (made.st_mode & 07777) == mode ? 0 : error;
}

// A link in a sticky folder anyone may write (/tmp) is followed only where
// the kernel's protected_symlinks would follow it: the link is the follower's
// own or the folder owner's. Another user's link there may point anywhere.
bool MayFollow(const std::string &link, const struct stat &info) {
  struct stat folder {};
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || info.st_uid == geteuid() || info.st_uid == folder.st_uid;
}

bool ReadOnlyFor(const std::string &path, const struct stat &info) {
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno == EACCES;
  return geteuid() == 0 && (info.st_mode & 0222) == 0;
}

WriteResult KeepNewTextOrNot(WriteResult r, TemporaryFile &temp, const ReplaceOptions &options) {
  if (options.keepNewTextWhenChanged) {
    temp.Keep();
    r.keptAt = temp.name();
  }
  return r;
}

// What a rename took out of the file's name is still the file that was read:
// no other program appended to it, put another file or a link in its place, or
// gave it a second name. Its change time is not looked at: the rename moved it.
bool StillTheFileRead(const std::string &path, const FileStamp &expected) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) return false;
  const FileStamp now = StampFrom(info);
  return now.SameFile(expected) && now.size == expected.size && now.modified.tv_sec == expected.modified.tv_sec &&
         now.modified.tv_nsec == expected.modified.tv_nsec;
}

std::string ChangedWhileSaved(const std::string &otherAt) {
  return "another program changed it while it was saved; its version is in '" + otherAt + "'";
}

// The other program's version of target was taken out of its name; puts it
// back, or where another file has taken the name meanwhile, keeps it under
// otherName and says so.
WriteResult GiveItBack(const std::string &otherName, const std::string &target, TemporaryFile &temp,
                       const ReplaceOptions &options) {
  if (RenameNoReplace(AT_FDCWD, otherName.c_str(), target.c_str()) == 0) {
    return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
  }
  return KeepNewTextOrNot(Refused(Fault::Changed, ChangedWhileSaved(otherName)), temp, options);
}

// The new file takes target's name. Another program may change the file right
// up to that moment, so the two names are swapped and what came out is looked
// at: not the file that was read, it is swapped back.
WriteResult PutInPlace(TemporaryFile &temp, const std::string &target, const FileStamp &expected,
                       const ReplaceOptions &options) {
  // A signal's clean-up would remove what has the temporary name, which for a
  // moment is the old file.
  CleanedSignalsBlocked blocked;
  const char *ours = temp.name().c_str();
  if (renameat2(AT_FDCWD, ours, AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    // The old file now has the temporary name, and goes with it.
    if (StillTheFileRead(temp.name(), expected)) return {};
    if (renameat2(AT_FDCWD, ours, AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
      return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
    }
    // Ours stays in place and theirs beside it.
    temp.Keep();
    return Refused(Fault::Changed, ChangedWhileSaved(temp.name()));
  }
  // Removed in the last moment: that too is another program's change, and kept.
  if (errno == ENOENT) return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return SystemRefused(errno);

  // No swapping here: the file is moved aside first, so whatever is there in
  // the last moment is kept, and only then is the new file given its name.
  std::string aside = FolderOf(target) + "/" + TemporaryNameFor(BaseOf(target)) + "XXXXXX";
  const int placeholder = mkostemp(aside.data(), O_CLOEXEC);
  if (placeholder < 0) return SystemRefused(errno);
  close(placeholder);
  if (renameat(AT_FDCWD, target.c_str(), AT_FDCWD, aside.c_str()) != 0) {
    const int error = errno;
    unlink(aside.c_str());
    return error == ENOENT ? KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options)
                           : SystemRefused(error);
  }
  if (!StillTheFileRead(aside, expected)) return GiveItBack(aside, target, temp, options);
  if (const int error = RenameNoReplace(AT_FDCWD, ours, target.c_str())) {
    // A file took the name meanwhile: the one read stays beside it.
    WriteResult r = KeepNewTextOrNot(Refused(Fault::Changed, error == EEXIST ? ChangedWhileSaved(target)
                                                                          : SystemReason(error)),
                                     temp, options);
    r.reason += "; the file as it was read is in '" + aside + "'";
    return r;
  }
  temp.Keep();
  unlink(aside.c_str());
  return {};
}

}  // namespace

FileStamp StampOf(const std::string &name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return {};
  return StampFrom(info);
}

ReadResult ReadUserFileInto(const std::string &name, ReadSink &sink, size_t maxBytes) {
  ReadResult r;
  auto refuse = [&r](Fault fault, std::string reason) {
    r.fault = fault;
    r.reason = std::move(reason);
    r.bytes.clear();
    return std::move(r);
  };
  // Examined before it is opened: opening a device can have effects of its own.
  struct stat before {};
  if (stat(name.c_str(), &before) != 0) {
    if (errno == ENOENT) return refuse(Fault::Missing, SystemReason(ENOENT));
    return refuse(Fault::System, SystemReason(errno));
  }
  if (!S_ISREG(before.st_mode)) return refuse(Fault::NotRegular, KindName(KindOfMode(before.st_mode)));
  const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse(errno == ENOENT ? Fault::Missing : Fault::System, SystemReason(errno));
  struct stat opened {};
  int error = fstat(fd, &opened) == 0 ? 0 : errno;
  if (!error && !S_ISREG(opened.st_mode)) {
    close(fd);
    return refuse(Fault::NotRegular, KindName(KindOfMode(opened.st_mode)));
  }
  if (!error && static_cast<uintmax_t>(opened.st_size) > maxBytes) {
    close(fd);
    return refuse(Fault::TooLarge, "too large (" + std::to_string(opened.st_size) + " bytes)");
  }
  constexpr size_t kBlock = 1 << 16;
  size_t taken = 0;
  try {
    if (!error) sink.Expect(static_cast<uint64_t>(opened.st_size));
    char block[kBlock];
    while (!error) {
      const ssize_t got = read(fd, block, sizeof block);
      if (got == 0) break;
      if (got < 0) {
        if (errno != EINTR && errno != EAGAIN) error = errno;
        continue;
      }
      if (taken + static_cast<size_t>(got) > maxBytes) {
        close(fd);
        return refuse(Fault::TooLarge, "too large (more than " + std::to_string(maxBytes) + " bytes)");
      }
      sink.Take({block, static_cast<size_t>(got)});
      taken += static_cast<size_t>(got);
    }
  } catch (const std::bad_alloc &) {
    close(fd);
    return refuse(Fault::TooLarge, "out of memory");
  }
  struct stat after {};
  if (!error && fstat(fd, &after) != 0) error = errno;
  close(fd);
  if (error) return refuse(Fault::System, SystemReason(error));
  if (!(StampFrom(after) == StampFrom(opened)) || static_cast<uintmax_t>(after.st_size) != taken)
    return refuse(Fault::Changed, "another program changed it while it was read");
  r.stamp = StampFrom(after);
  return r;
}

namespace {

// The file kept whole, in one block of memory sized when it was opened.
class StringSink : public ReadSink {
 public:
  explicit StringSink(std::string &bytes) : bytes_(bytes) {}
  void Expect(uint64_t size) override {
    bytes_.reserve(static_cast<size_t>(size));
    os::AdviseHugePages(bytes_.data(), bytes_.capacity());
  }
  void Take(std::string_view block) override { bytes_.append(block); }

 private:
  std::string &bytes_;
};

}  // namespace

ReadResult ReadUserFile(const std::string &name, size_t maxBytes) {
  std::string bytes;
  StringSink sink(bytes);
  ReadResult r = ReadUserFileInto(name, sink, maxBytes);
  if (r.ok()) r.bytes = std::move(bytes);
  return r;
}

WriteResult ReplaceUserFile(const std::string &name, std::string_view bytes, const ReplaceOptions &options) {
  ViewSource view{bytes};
  return ReplaceUserFile(name, ByteSource{ViewSource::Next, &view}, options);
}

WriteResult ReplaceUserFile(const std::string &name, ByteSource source, const ReplaceOptions &options) {
  IgnoreFileSizeSignal();
  // The file to replace: links are followed, so a link itself stays (one to
  // no file yet gets its file where it points).
  std::string target = name;
  struct stat original {};
  bool exists = true;
  for (int hops = 0;; ++hops) {
    struct stat link {};
    if (lstat(target.c_str(), &link) != 0) {
      if (errno != ENOENT) return SystemRefused(errno);
      exists = false;
      break;
    }
    if (!S_ISLNK(link.st_mode)) break;
    if (!MayFollow(target, link)) {
      return Refused(Fault::ForeignLink, "it is a link of another user in a folder anyone may write ('" +
                                             FolderOf(target) + "')");
    }
    if (hops == kMaxLinkHops) return SystemRefused(ELOOP);
    if (!FollowLink(&target)) return SystemRefused(errno);
  }
  if (exists && stat(target.c_str(), &original) != 0) return SystemRefused(errno);
  if (exists && !S_ISREG(original.st_mode)) return Refused(Fault::NotRegular, KindName(KindOfMode(original.st_mode)));
  if (exists && !options.overReadOnly && ReadOnlyFor(target, original)) return Refused(Fault::ReadOnly, "it is read-only");
  if (exists && original.st_nlink > 1) {
    return Refused(Fault::HardLinks, "it has " + std::to_string(original.st_nlink) +
                                         " hard links, and saving would split them");
  }
  const FileStamp found = exists ? StampFrom(original) : FileStamp{};
  const FileStamp expected = options.expected ? *options.expected : found;
  // Known already, unless the caller wants the new text kept all the same.
  if (!(found == expected) && !options.keepNewTextWhenChanged) return Refused(Fault::Changed, kChangedReason);

  TemporaryFile temp;
  if (!temp.Create(FolderOf(target), BaseOf(target))) {
    // The file itself may well be writable: say what was refused.
    if (errno == EACCES || errno == EPERM) {
      return Refused(Fault::System, "cannot make a file in its folder (" + SystemReason(errno) + ")");
    }
    return SystemRefused(errno);
  }
  if (exists) {
    if (const int error = KeepOwner(temp.fd(), original)) {
      return Refused(Fault::Owner, "cannot keep its owner (" + SystemReason(error) + ")");
    }
  }
  // After fchown, which may clear set-user-ID bits.
  const mode_t mode = exists ? original.st_mode & 07777 : options.newFileMode & ~CurrentUmask() & 07777;
  if (const int error = GiveMode(temp.fd(), mode)) return SystemRefused(error);
  if (exists) {
    if (const int error = KeepAccessList(temp.fd(), target)) {
      return Refused(Fault::Owner, "cannot keep its access list (" + SystemReason(error) + ")");
    }
    if (const int error = KeepUserAttributes(temp.fd(), target)) {
      return Refused(Fault::Owner, "cannot keep its extended attributes (" + SystemReason(error) + ")");
    }
  }
  if (const int error = WriteAll(temp.fd(), source)) return SystemRefused(error);
  // Its change time too, which the rename below moves on.
  if (!(StampOf(target) == expected)) return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
  if (fsync(temp.fd()) != 0) return SystemRefused(errno);
  if (const int error = temp.CloseFd()) return SystemRefused(error);

  WriteResult r;
  if (!exists) {
    if (const int error = RenameNoReplace(AT_FDCWD, temp.name().c_str(), target.c_str())) {
      return error == EEXIST ? KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options)
                             : SystemRefused(error);
    }
    temp.Keep();
  } else {
    r = PutInPlace(temp, target, expected, options);
    if (!r.ok()) return r;
  }
  SyncFolder(FolderOf(target));
  r.stamp = StampOf(target);
  return r;
}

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
  const size_t room = kLongestName - 1 - kTemporaryMark.size() - count - 1;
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

int CreateNewFile(const char *name, mode_t mode, ByteSource source) {
  return CreateNewFileIn(AT_FDCWD, name, mode, source);
}

int CreateNewFileIn(int folder, const char *name, mode_t mode, ByteSource source) {
  IgnoreFileSizeSignal();
  // Looked at first, so a name taken costs no writing.
  struct stat there {};
  if (fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  // Written under a name of its own and given name only when whole: a copy
  // cut short (the program killed outright, the power gone) never passes for
  // the whole text.
  char temp[kTemporaryNameSize];
  const char *slash = std::strrchr(name, '/');
  const size_t folderLength = slash ? static_cast<size_t>(slash - name) + 1 : 0;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kNewFileAttempts; ++attempt) {
    if (!NewFileTemporaryName(name, folderLength, attempt, temp, sizeof temp)) return ENAMETOOLONG;
    fd = openat(folder, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  int error = WriteAll(fd, source);
  if (!error && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  if (!error) error = RenameNoReplace(folder, temp, name);
  // Ours alone (O_EXCL): an incomplete copy is removed rather than trusted.
  if (error) unlinkat(folder, temp, 0);
  return error;
}

WriteResult CreateNewUserFile(const std::string &name, std::string_view bytes, mode_t mode) {
  ViewSource view{bytes};
  if (const int error = CreateNewFile(name.c_str(), mode, ByteSource{ViewSource::Next, &view})) {
    return SystemRefused(error);
  }
  WriteResult r;
  r.stamp = StampOf(name);
  return r;
}

bool IsReadOnly(const std::string &name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ReadOnlyFor(name, info);
}

int LiveTemporaryFiles() {
  int n = 0;
  for (const TemporarySlot &slot : gTemporaries) n += slot.used.load() == kFile;
  return n;
}

bool RemoveOnSignal(const std::string &folder) {
  if (folder.empty() || folder[0] != '/' || folder.size() >= kTemporaryNameSize) return false;
  CleanedSignalsBlocked blocked;
  for (TemporarySlot &slot : gTemporaries) {
    if (slot.used.load() != kFree) continue;
    std::memcpy(slot.name, folder.c_str(), folder.size() + 1);
    slot.used.store(kFolder);
    InstallCleanup();
    return true;
  }
  return false;
}

void RemoveRegisteredNow() { RemoveTemporaries(); }

void ForgetOnSignal(const std::string &folder) {
  CleanedSignalsBlocked blocked;
  for (TemporarySlot &slot : gTemporaries) {
    if (slot.used.load() == kFolder && folder == slot.name) slot.used.store(kFree);
  }
}

}  // namespace sim
