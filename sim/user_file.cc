#include "user_file.h"

#include <cerrno>
#include <new>

#include "os/cleanup_registry.h"
#include "os/file_metadata.h"
#include "os/file_replace.h"
#include "os/folder.h"
#include "os/memory.h"
#include "os/new_file.h"
#include "os/signals.h"
#include "text_size_limit.h"

namespace sim {
namespace {

constexpr const char *kChangedReason = "another program changed it since it was read";
constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr size_t kReadBlock = 1 << 16;
// As many links in a row as the system follows.
constexpr int kMaxLinkHops = 40;

timespec TimeOf(int64_t nanoseconds) {
  return {static_cast<time_t>(nanoseconds / kNanosecondsPerSecond),
          static_cast<long>(nanoseconds % kNanosecondsPerSecond)};
}

FileStamp StampFrom(const os::FileInfo &info) {
  FileStamp s;
  s.exists = true;
  s.device = info.device;
  s.inode = info.inode;
  s.size = static_cast<int64_t>(info.size);
  s.modified = TimeOf(info.modified);
  s.changed = TimeOf(info.changed);
  return s;
}

std::string SystemReason(int error) { return os::ErrorText(error); }

WriteResult Refused(Fault fault, std::string reason) {
  WriteResult r;
  r.fault = fault;
  r.reason = std::move(reason);
  return r;
}
WriteResult SystemRefused(int error) { return Refused(Fault::System, SystemReason(error)); }

// ".NAME.vk" for NAME, the file's name cut to leave room for the rest within
// the longest name a folder takes.
std::string TemporaryNameFor(const std::string &fileName) {
  const size_t room = os::kLongestFileName - 1 - os::kTemporaryMark.size() - os::kTemporarySuffix;
  return "." + fileName.substr(0, room) + std::string(os::kTemporaryMark);
}

std::string TemporaryPrefixFor(const std::string &target) {
  return os::FolderOfPath(target) + "/" + TemporaryNameFor(os::BaseOfPath(target));
}

// A temporary file beside the target, registered while it lives; removed
// unless Keep was called.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;
  ~TemporaryFile() {
    Close();
    os::ReleaseTemporaryFile(slot_, name_, !kept_);
  }
  // False with errno set when it cannot be made.
  bool Create(const std::string &target) {
    file_ = os::MakeRegisteredTemporaryFile(TemporaryPrefixFor(target), name_, slot_);
    return file_.valid();
  }
  os::Handle file() const { return file_; }
  const std::string &name() const { return name_; }
  // Gives 0 or the errno value.
  int Close() {
    if (!file_.valid()) return 0;
    const bool closed = os::Close(file_);
    file_ = os::Handle();
    return closed ? 0 : errno;
  }
  // The file stays (in the original's place, or kept for the user).
  void Keep() { kept_ = true; }

 private:
  os::Handle file_;
  int slot_ = -1;
  bool kept_ = false;
  std::string name_;
};

// Closed first: Windows moves no open file.
WriteResult KeepNewTextOrNot(WriteResult r, TemporaryFile &temp, const ReplaceOptions &options) {
  if (options.keepNewTextWhenChanged) {
    temp.Close();
    temp.Keep();
    r.keptAt = temp.name();
  }
  return r;
}

// Replaces the link's path by the path it points to; false with errno set.
bool FollowLink(std::string *path) {
  std::string to;
  if (!os::ReadLink(*path, to)) return false;
  *path = os::IsAbsolutePath(to) ? to : os::FolderOfPath(*path) + "/" + to;
  return true;
}

// A link in a sticky folder anyone may write (/tmp) is followed only where
// the kernel's protected_symlinks would follow it: the link is the follower's
// own or the folder owner's. Another user's link there may point anywhere.
bool MayFollow(const std::string &link, const os::FileInfo &info) {
  os::FileInfo folder;
  if (!os::Examine(os::FolderOfPath(link), folder)) return false;
  const bool shared = (folder.permissions & os::kStickyBit) && (folder.permissions & os::kOthersMayWrite);
  return !shared || info.owner == os::EffectiveUser() || info.owner == folder.owner;
}

// What a rename took out of the file's name is still the file that was read:
// no other program appended to it, put another file or a link in its place, or
// gave it a second name. Its change time is not looked at: the rename moved it.
bool StillTheFileRead(const std::string &path, const FileStamp &expected) {
  os::FileInfo info;
  if (!os::Examine(path, info, os::LinkRule::DoNotFollow) || info.kind != os::FileKind::Regular || info.links != 1)
    return false;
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
  if (os::RenameNoReplace(otherName, target)) {
    return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
  }
  return KeepNewTextOrNot(Refused(Fault::Changed, ChangedWhileSaved(otherName)), temp, options);
}

// No swapping here: the file is moved aside first, so whatever is there in
// the last moment is kept, and only then is the new file given its name.
WriteResult MoveAsideThenPut(TemporaryFile &temp, const std::string &target, const FileStamp &expected,
                             const ReplaceOptions &options) {
  std::string aside;
  const os::Handle placeholder = os::MakeTemporaryFile(TemporaryPrefixFor(target), aside);
  if (!placeholder.valid()) return SystemRefused(errno);
  os::Close(placeholder);
  if (!os::MoveOver(target, aside)) {
    const int error = errno;
    os::RemoveFile(aside);
    return error == ENOENT ? KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options)
                           : SystemRefused(error);
  }
  if (!StillTheFileRead(aside, expected)) return GiveItBack(aside, target, temp, options);
  if (!os::RenameNoReplace(temp.name(), target)) {
    const int error = errno;
    // A file took the name meanwhile: the one read stays beside it.
    WriteResult r = KeepNewTextOrNot(
        Refused(Fault::Changed, error == EEXIST ? ChangedWhileSaved(target) : SystemReason(error)), temp, options);
    r.reason += "; the file as it was read is in '" + aside + "'";
    return r;
  }
  temp.Keep();
  os::RemoveFile(aside);
  return {};
}

// The new file takes target's name. Another program may change the file right
// up to that moment, so the two names are swapped and what came out is looked
// at: not the file that was read, it is swapped back.
WriteResult PutInPlace(TemporaryFile &temp, const std::string &target, const FileStamp &expected,
                       const ReplaceOptions &options) {
  // A signal's clean-up would remove what has the temporary name, which for a
  // moment is the old file.
  os::CleanupHeld held;
  if (os::ExchangeNames(temp.name(), target)) {
    // The old file now has the temporary name, and goes with it.
    if (StillTheFileRead(temp.name(), expected)) return {};
    if (os::ExchangeNames(temp.name(), target)) {
      return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
    }
    // Ours stays in place and theirs beside it.
    temp.Keep();
    return Refused(Fault::Changed, ChangedWhileSaved(temp.name()));
  }
  // Removed in the last moment: that too is another program's change, and kept.
  if (errno == ENOENT) return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return SystemRefused(errno);
  if (!os::ReplacingKeepsAttributes()) return MoveAsideThenPut(temp, target, expected, options);
  if (!os::ReplaceWith(temp.name(), target)) {
    if (errno == ENOENT) return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
    return SystemRefused(errno);
  }
  temp.Keep();
  return {};
}

// The file to replace, links followed, so a link itself stays (one to no file
// yet gets its file where it points). exists is false when there is none.
WriteResult FindTarget(const std::string &name, std::string &target, os::FileInfo &original, bool &exists) {
  target = name;
  exists = true;
  for (int hops = 0;; ++hops) {
    os::FileInfo link;
    if (!os::Examine(target, link, os::LinkRule::DoNotFollow)) {
      if (errno != ENOENT) return SystemRefused(errno);
      exists = false;
      break;
    }
    if (link.kind != os::FileKind::Link) break;
    if (!MayFollow(target, link)) {
      return Refused(Fault::ForeignLink, "it is a link of another user in a folder anyone may write ('" +
                                             os::FolderOfPath(target) + "')");
    }
    if (hops == kMaxLinkHops) return SystemRefused(ELOOP);
    if (!FollowLink(&target)) return SystemRefused(errno);
  }
  if (exists && !os::Examine(target, original)) return SystemRefused(errno);
  return {};
}

// The original's owner, mode, access list and attributes onto the new file,
// where the system keeps them with the file.
WriteResult GiveMetadata(TemporaryFile &temp, const std::string &target, const os::FileInfo *original,
                         const ReplaceOptions &options) {
  if (original) {
    if (const int error = os::KeepOwner(temp.file(), *original)) {
      return Refused(Fault::Owner, "cannot keep its owner (" + SystemReason(error) + ")");
    }
  }
  // After fchown, which may clear set-user-ID bits.
  const os::FileMode mode = original ? original->permissions : os::NewFileMode(options.newFileMode);
  if (const int error = os::GiveMode(temp.file(), mode)) return SystemRefused(error);
  if (original) {
    if (const int error = os::KeepAccessList(temp.file(), target)) {
      return Refused(Fault::Owner, "cannot keep its access list (" + SystemReason(error) + ")");
    }
    if (const int error = os::KeepUserAttributes(temp.file(), target)) {
      return Refused(Fault::Owner, "cannot keep its extended attributes (" + SystemReason(error) + ")");
    }
  }
  return {};
}

}  // namespace

bool FileStamp::operator==(const FileStamp &other) const {
  if (exists != other.exists) return false;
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

FileStamp StampOf(const std::string &name) {
  os::FileInfo info;
  if (!os::Examine(name, info)) return {};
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
  os::FileInfo before;
  if (!os::Examine(name, before)) return refuse(errno == ENOENT ? Fault::Missing : Fault::System, SystemReason(errno));
  if (before.kind != os::FileKind::Regular) return refuse(Fault::NotRegular, KindName(before.kind));
  const os::Handle file = os::OpenToRead(name);
  if (!file.valid()) return refuse(errno == ENOENT ? Fault::Missing : Fault::System, SystemReason(errno));
  os::FileInfo opened;
  int error = os::Examine(file, opened) ? 0 : errno;
  if (!error && opened.kind != os::FileKind::Regular) {
    os::Close(file);
    return refuse(Fault::NotRegular, KindName(opened.kind));
  }
  if (!error && opened.size > maxBytes) {
    os::Close(file);
    return refuse(Fault::TooLarge, TooLargeReason(opened.size, maxBytes));
  }
  size_t taken = 0;
  try {
    if (!error) sink.Expect(static_cast<uint64_t>(opened.size));
    char block[kReadBlock];
    while (!error) {
      const ptrdiff_t got = os::ReadSome(file, block, sizeof block);
      if (got == 0) break;
      if (got < 0) {
        error = errno;
        break;
      }
      if (taken + static_cast<size_t>(got) > maxBytes) {
        os::Close(file);
        return refuse(Fault::TooLarge, "it grew too large while it was read (the most is " + SizeText(maxBytes) + ")");
      }
      sink.Take({block, static_cast<size_t>(got)});
      taken += static_cast<size_t>(got);
    }
  } catch (const std::bad_alloc &) {
    os::Close(file);
    return refuse(Fault::TooLarge, "out of memory");
  }
  os::FileInfo after;
  if (!error && !os::Examine(file, after)) error = errno;
  os::Close(file);
  if (error) return refuse(Fault::System, SystemReason(error));
  if (!(StampFrom(after) == StampFrom(opened)) || after.size != taken)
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
  os::ViewSource view{bytes};
  return ReplaceUserFile(name, view.Source(), options);
}

WriteResult ReplaceUserFile(const std::string &name, ByteSource source, const ReplaceOptions &options) {
  os::IgnoreFileSizeLimit();
  std::string target;
  os::FileInfo original;
  bool exists = false;
  if (WriteResult found = FindTarget(name, target, original, exists); !found.ok()) return found;
  if (exists && original.kind != os::FileKind::Regular) return Refused(Fault::NotRegular, KindName(original.kind));
  if (exists && !options.overReadOnly && os::ReadOnlyForUser(target, original)) {
    return Refused(Fault::ReadOnly, "it is read-only");
  }
  if (exists && original.links > 1) {
    return Refused(Fault::HardLinks,
                   "it has " + std::to_string(original.links) + " hard links, and saving would split them");
  }
  const FileStamp found = exists ? StampFrom(original) : FileStamp{};
  const FileStamp expected = options.expected ? *options.expected : found;
  // Known already, unless the caller wants the new text kept all the same.
  if (!(found == expected) && !options.keepNewTextWhenChanged) return Refused(Fault::Changed, kChangedReason);

  TemporaryFile temp;
  if (!temp.Create(target)) {
    // The file itself may well be writable: say what was refused.
    if (errno == EACCES || errno == EPERM) {
      return Refused(Fault::System, "cannot make a file in its folder (" + SystemReason(errno) + ")");
    }
    return SystemRefused(errno);
  }
  if (WriteResult given = GiveMetadata(temp, target, exists ? &original : nullptr, options); !given.ok()) return given;
  if (const int error = os::WriteAllFrom(temp.file(), source)) return SystemRefused(error);
  // Its change time too, which the rename below moves on.
  if (!(StampOf(target) == expected)) return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
  if (!os::FlushToDisk(temp.file())) return SystemRefused(errno);
  if (const int error = temp.Close()) return SystemRefused(error);

  WriteResult r;
  if (!exists) {
    if (!os::RenameNoReplace(temp.name(), target)) {
      return errno == EEXIST ? KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options)
                             : SystemRefused(errno);
    }
    temp.Keep();
  } else {
    r = PutInPlace(temp, target, expected, options);
    if (!r.ok()) return r;
  }
  os::SyncFolderOf(target);
  r.stamp = StampOf(target);
  return r;
}

int CreateNewFile(const char *name, os::FileMode mode, ByteSource source) {
  os::IgnoreFileSizeLimit();
  return os::CreateNewFile(name, mode, source);
}

int CreateNewFileIn(int folder, const char *name, os::FileMode mode, ByteSource source) {
  os::IgnoreFileSizeLimit();
  return os::CreateNewFileIn(os::Handle(folder), name, mode, source);
}

WriteResult CreateNewUserFile(const std::string &name, std::string_view bytes, os::FileMode mode) {
  os::ViewSource view{bytes};
  if (const int error = sim::CreateNewFile(name.c_str(), mode, view.Source())) return SystemRefused(error);
  WriteResult r;
  r.stamp = StampOf(name);
  return r;
}

bool IsReadOnly(const std::string &name) {
  os::FileInfo info;
  return os::Examine(name, info) && info.kind == os::FileKind::Regular && os::ReadOnlyForUser(name, info);
}

int LiveTemporaryFiles() { return os::LiveTemporaryFiles(); }
bool RemoveOnSignal(const std::string &folder) { return os::RemoveOnSignal(folder); }
void ForgetOnSignal(const std::string &folder) { os::ForgetOnSignal(folder); }
void RemoveRegisteredNow() { os::RemoveRegisteredNow(); }

}  // namespace sim
