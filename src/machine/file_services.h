// The MS-DOS file services the library calls directly: real files, named
// relative to the current directory. Every call reports failure; reads and
// writes report the bytes moved. The host may inject faults (kit FileFault).
// Only regular files are opened: what would block (a FIFO, a device) fails.
#pragma once

#include <cstdint>

namespace vorkdemo {

using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

enum class SeekFrom { Start, Current, End };

FileHandle FileOpenRead(const char *name);
FileHandle FileCreate(const char *name);  // normal attributes; an existing file is emptied
// As FileCreate, but the file is a new one of the name's own: a link there
// (symbolic or hard) is taken away first, so no other file is ever changed.
FileHandle FileCreateOwn(const char *name);
int32_t FileSeek(FileHandle file, int32_t offset, SeekFrom from);  // new position, -1 on failure
int32_t FileRead(FileHandle file, void *buffer, uint32_t count);  // bytes read, -1 on failure
int32_t FileWrite(FileHandle file, const void *buffer, uint32_t count);  // bytes written, -1 on failure
void FileClose(FileHandle file);
bool FileDelete(const char *name);

}  // namespace vorkdemo
