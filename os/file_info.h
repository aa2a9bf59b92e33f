// What a name or an open handle is: its kind, size and identity.
#pragma once

#include <cstdint>
#include <string>

#include "os/handle.h"

namespace os {

enum class FileKind { Regular, Folder, Link, Fifo, Device, Socket, Other };

// Permission bits as POSIX writes them (0644); Windows files carry none (0).
using FileMode = uint32_t;
inline constexpr FileMode kPermissionBits = 07777;
inline constexpr FileMode kWriteBits = 0222;
inline constexpr FileMode kOthersMayWrite = 0002;
inline constexpr FileMode kStickyBit = 01000;

struct FileInfo {
  FileKind kind = FileKind::Other;
  uint64_t size = 0;
  uint64_t links = 0;  // hard links
  // Device and file number (volume serial and file index on Windows): two
  // names of one file give the same pair.
  uint64_t device = 0;
  uint64_t inode = 0;
  // The last change of the content and of the file's record (which no program
  // can set back), in nanoseconds since 1970.
  int64_t modified = 0;
  int64_t changed = 0;
  // Permission bits and the owning user and group (0 on Windows, where the
  // access list says who may do what).
  FileMode permissions = 0;
  uint32_t owner = 0;
  uint32_t group = 0;
};

// The user the program acts for, as files name their owners (0 on Windows).
uint32_t EffectiveUser();

enum class LinkRule { Follow, DoNotFollow };

// False with errno set (ENOENT: no such file).
bool Examine(const std::string &path, FileInfo &info, LinkRule links = LinkRule::Follow);
bool Examine(Handle handle, FileInfo &info);

// An existing file to read. Opening never waits (a FIFO with no writer), so
// the caller looks at what it got before it reads. Invalid with errno set.
Handle OpenToRead(const std::string &path);

// False with errno set.
bool RemoveFile(const std::string &path);
// What the symbolic link points to, as it is written there (relative to the
// link's folder or absolute); false with errno set.
bool ReadLink(const std::string &link, std::string &to);
// name becomes a symbolic link to target.
bool MakeLink(const std::string &target, const std::string &name);

}  // namespace os
