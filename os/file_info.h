// What a name or an open handle is: its kind, size and identity.
#pragma once

#include <cstdint>
#include <string>

#include "os/handle.h"

namespace os {

enum class FileKind { Regular, Folder, Link, Fifo, Device, Socket, Other };

struct FileInfo {
  FileKind kind = FileKind::Other;
  uint64_t size = 0;
  uint64_t links = 0;  // hard links
  // Device and file number (volume serial and file index on Windows): two
  // names of one file give the same pair.
  uint64_t device = 0;
  uint64_t inode = 0;
};

enum class LinkRule { Follow, DoNotFollow };

// False with errno set (ENOENT: no such file).
bool Examine(const std::string &path, FileInfo &info, LinkRule links = LinkRule::Follow);
bool Examine(Handle handle, FileInfo &info);

// An existing file to read. Opening never waits (a FIFO with no writer), so
// the caller looks at what it got before it reads. Invalid with errno set.
Handle OpenToRead(const std::string &path);

// False with errno set.
bool RemoveFile(const std::string &path);
// name becomes a symbolic link to target.
bool MakeLink(const std::string &target, const std::string &name);

}  // namespace os
