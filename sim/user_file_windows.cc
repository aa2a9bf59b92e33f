// Users' files on Windows, through os/: the same promises as on POSIX where
// the system can keep them. Written beside the file, flushed to the disk, the
// original's stamp checked, then put in its place by ReplaceFileW, which keeps
// its attributes and access list. Windows cannot swap two names, so the last
// check and the replace are two steps; a file another program holds open is
// refused ("it is open in another program") and left as it was. Owners need
// no keeping by hand there; nothing yet removes a temporary file on Ctrl+C.
#include "user_file.h"

#include <cerrno>
#include <new>

#include "os/file_info.h"
#include "os/file_replace.h"
#include "os/folder.h"
#include "os/handle.h"

namespace sim {
namespace {

// Reads a file block by block into a sink, and saves one through a temporary file beside it that
// then takes its name. Reading and replacing both rest on stamps: a read compares the open file
// before and after its bytes, a replace compares what the name leads to with the expected stamp
// before and after writing. New bytes are pulled from a source by WriteAll into a TemporaryFile,
// whose destructor removes it unless Keep was called. System failures travel as errno values until
// an outer call turns them into a fault and a reason.
constexpr const char *kChangedReason = "another program changed it since it was read";
constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr size_t kReadBlock = 1 << 16;

// Splits a nanosecond count into whole seconds and the rest: 1500000000 becomes 1 s and 500000000
// ns.
timespec TimeOf(int64_t nanoseconds) {
  return {static_cast<time_t>(nanoseconds / kNanosecondsPerSecond),
          static_cast<long>(nanoseconds % kNanosecondsPerSecond)};
}

FileStamp StampFrom(const os::FileInfo &info) {
  FileStamp s;
  s.exists = true;
  s.device = info.device;
  s.inode = info.inode;
  s.size = static_cast<off_t>(info.size);
  s.modified = TimeOf(info.modified);
  s.changed = TimeOf(info.changed);
  return s;
}

WriteResult Refused(Fault fault, std::string reason) {
  WriteResult r;
  r.fault = fault;
  r.reason = std::move(reason);
  return r;
}
WriteResult SystemRefused(int error) { return Refused(Fault::System, os::ErrorText(error)); }

// The part before the last slash of either kind: "C:\work\A.PRG" gives "C:\work" and a bare
// "A.PRG" gives ".". For "/A.PRG" the slash itself is kept, as an empty result would no longer
// mean the root.
std::string FolderOf(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string BaseOf(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives 0 or the errno value.
int WriteAll(os::Handle file, ByteSource source) {
  for (;;) {
    const char *piece = nullptr;
    const size_t n = source.next(source.context, &piece);
    // SIZE_MAX is the source's sign of failure. EIO stands in when errno is 0, since returning 0
    // would report a cut-off file as fully written.
    if (n == SIZE_MAX) return errno ? errno : EIO;
    if (n == 0) return 0;
    if (!os::WriteAll(file, std::string_view(piece, n))) return errno;
  }
}

// Hands out the whole view as one piece, then an empty one, whose length 0 ends WriteAll's loop.
// An empty view ends it at the first call. The source holds only a pointer to this object, so it
// must outlive the write.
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

// A file beside the target under ".NAME.vk" and a few letters, removed
// unless kept.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;
  ~TemporaryFile() {
    // Closed before the removal, since Windows can refuse to delete a file that is still open.
    Close();
    if (!name_.empty() && !kept_) os::RemoveFile(name_);
  }
  bool Create(const std::string &target) {
    file_ = os::MakeTemporaryFile(FolderOf(target) + "/." + BaseOf(target) + ".vk", name_);
    // Without a file of its own the object must hold no name, or the destructor would try to
    // remove something it did not make.
    if (!file_.valid()) name_.clear();
    return file_.valid();
  }
  os::Handle file() const { return file_; }
  const std::string &name() const { return name_; }
  // Gives 0 or the errno value.
  int Close() {
    if (!file_.valid()) return 0;
    const bool closed = os::Close(file_);
    // The handle is forgotten even when closing failed, so a later Close, such as the
    // destructor's, does nothing and gives 0.
    file_ = os::Handle();
    return closed ? 0 : errno;
  }
  void Keep() { kept_ = true; }

 private:
  os::Handle file_;
  std::string name_;
  bool kept_ = false;
};

// Adds the place of the new bytes to a refusal, when asked for and when the file closes without
// error. Otherwise keptAt stays empty and temp's destructor removes the file. A temp already
// closed by the caller passes too.
WriteResult KeepNewTextOrNot(WriteResult r, TemporaryFile &temp, const ReplaceOptions &options) {
  if (options.keepNewTextWhenChanged && temp.Close() == 0) {
    temp.Keep();
    r.keptAt = temp.name();
  }
  return r;
}

}  // namespace

FileStamp StampOf(const std::string &name) {
  os::FileInfo info;
  // Any failure to examine gives the stamp of no file. Callers that must tell a missing file from
  // another error look at errno after os::Examine themselves, as ReplaceUserFile does.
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
  os::FileInfo before;
  if (!os::Examine(name, before)) return refuse(errno == ENOENT ? Fault::Missing : Fault::System, os::ErrorText(errno));
  // Checked by name first, so that a folder or device is refused without being opened. The same
  // check follows on the open handle, because the name may lead elsewhere by then.
  if (before.kind != os::FileKind::Regular) return refuse(Fault::NotRegular, KindName(before.kind));
  const os::Handle file = os::OpenToRead(name);
  if (!file.valid()) return refuse(errno == ENOENT ? Fault::Missing : Fault::System, os::ErrorText(errno));
  os::FileInfo opened;
  // From here on an error is carried along instead of returned, so that the shared end of the
  // function closes the handle. Each early return below has to close it itself.
  int error = os::Examine(file, opened) ? 0 : errno;
  if (!error && opened.kind != os::FileKind::Regular) {
    os::Close(file);
    return refuse(Fault::NotRegular, KindName(opened.kind));
  }
  if (!error && opened.size > maxBytes) {
    os::Close(file);
    return refuse(Fault::TooLarge, "too large (" + std::to_string(opened.size) + " bytes)");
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
      // The file may have grown since its size was checked. Testing before Take means the sink
      // never gets more than maxBytes: with a limit of 100000, a block of 65536 is taken, and a
      // further 40000 is refused.
      if (taken + static_cast<size_t>(got) > maxBytes) {
        os::Close(file);
        return refuse(Fault::TooLarge, "too large (more than " + std::to_string(maxBytes) + " bytes)");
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
  if (error) return refuse(Fault::System, os::ErrorText(error));
  // The bytes count as one consistent state only if the stamp did not move and the count agrees: a
  // file of 70000 bytes must have delivered exactly 70000.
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
  // The bytes are handed over only after success, so what was read before a refusal is dropped
  // here.
  if (r.ok()) r.bytes = std::move(bytes);
  return r;
}

WriteResult ReplaceUserFile(const std::string &name, std::string_view bytes, const ReplaceOptions &options) {
  ViewSource view{bytes};
  return ReplaceUserFile(name, ByteSource{ViewSource::Next, &view}, options);
}

// Refusals that need no writing come first, then the new bytes are written, the stamp is checked
// again, and the temporary file is flushed, closed and put in place. Any return before Keep lets
// temp's destructor remove the file.
WriteResult ReplaceUserFile(const std::string &name, ByteSource source, const ReplaceOptions &options) {
  os::FileInfo original;
  const bool exists = os::Examine(name, original);
  if (!exists && errno != ENOENT) return SystemRefused(errno);
  if (exists && original.kind != os::FileKind::Regular) return Refused(Fault::NotRegular, KindName(original.kind));
  if (exists && original.links > 1) {
    return Refused(Fault::HardLinks,
                   "it has " + std::to_string(original.links) + " hard links, and saving would split them");
  }
  if (exists && !options.overReadOnly && os::MarkedReadOnly(name)) return Refused(Fault::ReadOnly, "it is read-only");
  const FileStamp found = exists ? StampFrom(original) : FileStamp{};
  // Without a caller's stamp the one just found is used, so a change made while the new bytes are
  // being written is still noticed.
  const FileStamp expected = options.expected ? *options.expected : found;
  // When the new text is to be kept, a mismatch does not stop the save yet: the bytes must first
  // be in the temporary file, and the check after WriteAll then refuses with their place.
  if (!(found == expected) && !options.keepNewTextWhenChanged) return Refused(Fault::Changed, kChangedReason);

  TemporaryFile temp;
  if (!temp.Create(name)) {
    if (errno == EACCES) return Refused(Fault::System, "cannot make a file in its folder (" + os::ErrorText(errno) + ")");
    return SystemRefused(errno);
  }
  if (const int error = WriteAll(temp.file(), source)) return SystemRefused(error);
  if (!(StampOf(name) == expected)) return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
  if (!os::FlushToDisk(temp.file())) return SystemRefused(errno);
  if (const int error = temp.Close()) return SystemRefused(error);
  // The existence seen at the start picks the call. A new file is renamed without replacing, so
  // one that appeared meanwhile gives EEXIST, reported as Changed.
  if (exists ? !os::ReplaceWith(temp.name(), name) : !os::RenameNoReplace(temp.name(), name)) {
    if (errno == EEXIST) return KeepNewTextOrNot(Refused(Fault::Changed, kChangedReason), temp, options);
    return SystemRefused(errno);
  }
  // The temporary file has now become the target, so the destructor must leave its old name alone.
  temp.Keep();
  WriteResult r;
  r.stamp = StampOf(name);
  return r;
}

int CreateNewFile(const char *name, mode_t, ByteSource source) {
  os::FileInfo there;
  // Links are not followed, so a link to no file also counts as an existing name. This only saves
  // needless writing; the rename at the end is what refuses a name taken later.
  if (os::Examine(name, there, os::LinkRule::DoNotFollow)) return EEXIST;
  TemporaryFile temp;
  if (!temp.Create(name)) return errno;
  int error = WriteAll(temp.file(), source);
  if (!error && !os::FlushToDisk(temp.file())) error = errno;
  // Closes whatever happened before, but a close error counts only if there was no earlier one, so
  // the first cause is reported.
  if (const int closed = temp.Close(); !error) error = closed;
  if (!error && !os::RenameNoReplace(temp.name(), name)) error = errno;
  if (!error) temp.Keep();
  return error;
}

// False also for a name that is missing, cannot be examined or is not a regular file.
bool IsReadOnly(const std::string &name) {
  os::FileInfo info;
  return os::Examine(name, info) && info.kind == os::FileKind::Regular && os::MarkedReadOnly(name);
}

// Folders are not open handles a name can be relative to on Windows; only the
// terminal editor, which Windows does not have, asks for it.
int CreateNewFileIn(int, const char *, mode_t, ByteSource) { return ENOSYS; }

WriteResult CreateNewUserFile(const std::string &name, std::string_view bytes, mode_t mode) {
  ViewSource view{bytes};
  // A name already taken arrives here as EEXIST and is reported as Fault::System with its error
  // text, not as Changed.
  if (const int error = CreateNewFile(name.c_str(), mode, ByteSource{ViewSource::Next, &view})) {
    return SystemRefused(error);
  }
  WriteResult r;
  r.stamp = StampOf(name);
  return r;
}

// Windows has no temporaries registry: no signal removes what a save leaves.
int LiveTemporaryFiles() { return 0; }
bool RemoveOnSignal(const std::string &) { return true; }
void ForgetOnSignal(const std::string &) {}
void RemoveRegisteredNow() {}

}  // namespace sim
