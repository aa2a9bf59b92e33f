// A file made where none may be replaced, and the names the temporary files
// beside users' files take.
#pragma once

#include <cstddef>
#include <string_view>

#include "os/byte_source.h"
#include "os/file_info.h"
#include "os/handle.h"

namespace os {

// A temporary file beside NAME is ".NAME.vk" and a few letters or digits
// (NAME cut to fit the longest name a folder takes), so one left behind is
// traced to its file.
inline constexpr size_t kLongestFileName = 255;
inline constexpr std::string_view kTemporaryMark = ".vk";
// The letters MakeTemporaryFile adds, or the process number and a letter.
inline constexpr size_t kTemporarySuffix = 6;

// Creates name, which must not exist (EEXIST otherwise: the caller takes
// another name): the bytes go to a temporary name beside it, are flushed to
// the disk, and only then take name, never over a file that appeared
// meanwhile. A copy that cannot be written whole is removed again; one cut
// short by SIGKILL stays under the temporary name. Gives 0 or the errno
// value. Async-signal-safe on POSIX.
int CreateNewFile(const char *name, FileMode mode, ByteSource source);
// The same with name relative to the open folder (ENOSYS on Windows, whose
// folders are no handles names can be relative to).
int CreateNewFileIn(Handle folder, const char *name, FileMode mode, ByteSource source);

}  // namespace os
