// Folders: their entries, the current one, and fresh ones and files of the
// program's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/file_info.h"
#include "os/handle.h"

namespace os {

// The names in folder, "." and ".." left out, in no order; false with errno
// set, also when the listing stops midway.
bool ListFolder(const std::string &folder, std::vector<std::string> &names);

// The same with what each entry is, a link not followed; an entry that cannot
// be examined (gone meanwhile) is left out.
struct FolderEntry {
  std::string name;
  FileInfo info;
};
bool ReadFolder(const std::string &folder, std::vector<FolderEntry> &entries);

bool ChangeFolder(const std::string &folder);

// A path's folder ("." for a bare name) and its last part, split where the
// system splits names (at / on POSIX, at / or \ on Windows).
std::string FolderOfPath(const std::string &path);
std::string BaseOfPath(const std::string &path);
// Whether the path means the same place from any current folder (on Windows
// a path from the root of the current drive counts).
bool IsAbsolutePath(std::string_view path);

// TMPDIR when it is set, else the system's temporary folder.
std::string TempFolder();

// A new folder or file named prefix and a few letters no other has; only this
// user may enter the folder or read the file. Empty name or an invalid handle,
// with errno set, when none can be made.
std::string MakeTemporaryFolder(const std::string &prefix);
Handle MakeTemporaryFile(const std::string &prefix, std::string &name);

// For the program and those it starts.
void SetEnvironment(const std::string &name, const std::string &value);

}  // namespace os
