// Users' files on disk: the one way the stand-in and its front ends read a
// user's file and write one, on POSIX and Windows alike (the system's steps
// are os/'s). Nothing here ever leaves a file half written:
//
// - ReadUserFile reads a regular file whole, or refuses it with the reason. A
//   file that does not exist is its own outcome (Fault::Missing), the only one
//   a caller may treat as "empty". Nothing is opened in a way that can block
//   (a FIFO, a device): the file is examined first and opened without waiting.
// - ReplaceUserFile writes the new bytes to a temporary file in the same folder
//   (".NAME.vkXXXXXX", NAME cut to fit, so one left is traced to its file),
//   flushes it to the disk, gives it the original's mode, access list and
//   owner, checks that the original still matches the stamp the caller read,
//   swaps the two names (RENAME_EXCHANGE) and syncs the folder. What the swap
//   took out must still be the file read (same inode, size and modification
//   time, one link, no link in its place); else it is swapped back
//   (Fault::Changed). Where names cannot be swapped, the original is moved
//   aside under such a name, looked at there and put back when changed; on
//   Windows, which swaps no names, ReplaceFileW takes the original's place and
//   keeps its attributes and access list, so the last check and the replace
//   are two steps there, and a file another program holds open is refused
//   ("it is open in another program"). The original is either replaced whole
//   or left exactly as it was; another program's change is never lost, at
//   worst kept beside it under a name the reason gives.
//     * A symbolic link is followed: the file it names is replaced, the link
//       stays a link (a link to no file yet: the file is made where it points).
//     * A file its user may not write (IsReadOnly) is refused (Fault::ReadOnly)
//       unless ReplaceOptions::overReadOnly: the folder alone would allow it.
//       On Windows that is the read-only attribute, which ReplaceFileW keeps.
//     * A file with several hard links is refused (Fault::HardLinks): replacing
//       it would split the links, writing it in place could cut it short.
//     * A directory, FIFO, device or other non-regular file is refused.
//     * The owner (and group) is kept with fchown; when that is not allowed the
//       save is refused rather than handing the file to someone else. So is
//       an access list (POSIX ACL; none where it had none, whatever the
//       folder's default) and its user.* extended attributes: kept, or the
//       save refused. A file system that holds no modes (fchmod: ENOSYS) does
//       not stop the save.
//     * A link in a sticky folder anyone may write is followed only when it
//       is the user's own or the folder owner's (Fault::ForeignLink), as the
//       kernel's protected_symlinks would.
//     * A file that does not exist is created, never over one that appeared
//       meanwhile.
//     * A folder the user may not add to refuses the save, even when the file
//       itself is writable ("cannot make a file in its folder").
// - CreateNewUserFile creates a file that must not exist yet (O_EXCL): it never
//   replaces anything. CreateNewFile is its async-signal-safe core (crash
//   copies are written from a signal handler).
//
// Signals: while a temporary file exists its name is registered, as is a
// scratch folder a program registers (RemoveOnSignal); a signal or console
// event that ends the program removes them first (os/cleanup_registry.h).
// SIGXFSZ is ignored from the first write on, so a file-size limit gives
// EFBIG, reported like any other write error.
//
// Messages: Result::reason is the bare reason ("No space left on device");
// SaveError and OpenError give the user's line
// ("cannot save 'ORDERS.PRG': No space left on device").
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "os/byte_source.h"
#include "os/file_info.h"

namespace sim {

// What was read or written, for later "changed since" checks.
struct FileStamp {
  bool exists = false;  // false: there was no file (the other fields are 0)
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  timespec modified{};  // modification time, nanoseconds included
  // Status change time: no program can set it back, so it tells a change whose
  // modification time was restored (cp -p, touch -r).
  timespec changed{};

  // The same file (device and inode) with the same size, modification and
  // change time.
  bool operator==(const FileStamp &other) const;
  // The same file, whatever its content: for "one file, one window".
  bool SameFile(const FileStamp &other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
  }
};

// The stamp of the file name leads to (a link followed); exists is false when
// there is none (or it cannot be examined).
FileStamp StampOf(const std::string &name);

// Why a read or write did not happen.
enum class Fault {
  None,
  Missing,     // no such file (reading)
  NotRegular,  // a directory, FIFO, device ...
  HardLinks,   // more than one hard link (replacing)
  Changed,     // another program changed the file since it was read
  ReadOnly,    // its user may not write it (replacing): asked for its mode
  ForeignLink, // another user's link in a sticky folder anyone may write
  Owner,       // the file's owner or group cannot be kept
  TooLarge,    // larger than the reader takes, or than memory holds
  System,      // the system refused; the reason is its error text
};

struct ReadResult {
  Fault fault = Fault::None;
  std::string reason;  // empty when read
  std::string bytes;   // the whole file when read
  FileStamp stamp;     // of what was read (exists false when Missing)
  bool ok() const { return fault == Fault::None; }
};

// Reads the file whole. maxBytes: a larger file is refused ("too large").
ReadResult ReadUserFile(const std::string &name, size_t maxBytes = SIZE_MAX);

// Where ReadUserFileInto puts the bytes, block by block as they are read.
class ReadSink {
 public:
  virtual ~ReadSink() = default;
  // The file's size when it was opened, before any block: a hint, as the file
  // may still change (and then is refused).
  virtual void Expect(uint64_t size) = 0;
  virtual void Take(std::string_view block) = 0;
};

// ReadUserFile with the bytes handed to sink instead of kept (ReadResult::bytes
// stays empty), for a caller that builds something of its own from them, so
// the file is not held twice. The same checks and refusals; after a refusal
// what sink took is to be dropped. std::bad_alloc from sink is "out of memory".
ReadResult ReadUserFileInto(const std::string &name, ReadSink &sink, size_t maxBytes = SIZE_MAX);

struct WriteResult {
  Fault fault = Fault::None;
  std::string reason;  // empty when written
  // Set when the new bytes were kept although the original was not replaced
  // (only with ReplaceOptions::keepNewTextWhenChanged): where they are.
  std::string keptAt;
  FileStamp stamp;  // of the file as written, when written
  bool ok() const { return fault == Fault::None; }
};

// The bytes to write, piece by piece (os/byte_source.h).
using ByteSource = os::ByteSource;

struct ReplaceOptions {
  // Refuse with Fault::Changed unless the file still matches it (exists false:
  // unless there is still no file). Null: no check.
  const FileStamp *expected = nullptr;
  // When refused as Changed, keep the temporary file with the new bytes and
  // say where (WriteResult::keptAt) instead of removing it.
  bool keepNewTextWhenChanged = false;
  // Mode of a file that did not exist (the umask applies).
  os::FileMode newFileMode = 0666;
  // Replace a read-only file all the same: its user said so.
  bool overReadOnly = false;
};

WriteResult ReplaceUserFile(const std::string &name, std::string_view bytes, const ReplaceOptions &options = {});
WriteResult ReplaceUserFile(const std::string &name, ByteSource source, const ReplaceOptions &options = {});

// Creates name, which must not exist (EEXIST otherwise: the caller takes
// another name): the bytes go to a temporary name beside it (".NAME.vk", the
// process number, a letter), are fsynced, and only then take name, never over
// a file that appeared meanwhile (os/new_file.h). Gives 0 or the errno value.
// Async-signal-safe.
int CreateNewFile(const char *name, os::FileMode mode, ByteSource source);
// The same with name relative to the open folder (a descriptor; POSIX).
int CreateNewFileIn(int folder, const char *name, os::FileMode mode, ByteSource source);
WriteResult CreateNewUserFile(const std::string &name, std::string_view bytes, os::FileMode mode = 0666);

// The file name leads to is one its user may not write, so a save leaves it
// alone unless told otherwise: no write permission for the user, or for root,
// whom permissions do not stop, no write bit at all (a mode is a statement).
bool IsReadOnly(const std::string &name);

// Why a file of this kind is not a regular file ("is a directory", ...).
const char *KindName(os::FileKind kind);

// "cannot save 'NAME': REASON" and "cannot open 'NAME': REASON".
std::string SaveError(std::string_view name, std::string_view reason);
std::string OpenError(std::string_view name, std::string_view reason);

// For tests: how many temporary files are registered now.
int LiveTemporaryFiles();

// Registers folder (an absolute name: the handler may run in any current
// folder), a scratch folder of the program's own, to be removed with all it
// holds on SIGINT, SIGTERM and SIGHUP, or Ctrl+C and the other console events.
// False when the name is not absolute or too long, or the registry is full.
bool RemoveOnSignal(const std::string &folder);
// Takes it off the registry, before the program removes it itself.
void ForgetOnSignal(const std::string &folder);
// Removes the registered files and folders now, by system calls alone: for a
// fault handler (SIGSEGV, SIGABRT), whose process ends by another road.
void RemoveRegisteredNow();

}  // namespace sim
