/*
 * Answers each request with success and leaves the handle untouched; a mode asked for comes back
 * unchanged.
 */
#include "os/file_metadata.h"

namespace os {

int KeepOwner(Handle, const FileInfo &) { return 0; }
int GiveMode(Handle, FileMode) { return 0; }
int KeepAccessList(Handle, const std::string &) { return 0; }
int KeepUserAttributes(Handle, const std::string &) { return 0; }
FileMode NewFileMode(FileMode mode) { return mode; }

}  // namespace os
