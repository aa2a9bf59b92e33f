#include "os/file_replace.h"

#include <windows.h>

#include <cerrno>

#include "os/windows_text.h"

namespace os {
bool FlushToDisk(Handle file) { return FlushFileBuffers(reinterpret_cast<HANDLE>(file.native())) || Failed(); }

namespace {

bool Replace(const std::wstring &source, const std::wstring &target) {
  // ReplaceFileW keeps the original's attributes, access list and streams.
  if (ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
    return true;
  const DWORD why = GetLastError();
  // A file system without it, or no original to replace: a plain move.
  if (why == ERROR_FILE_NOT_FOUND || why == ERROR_INVALID_FUNCTION || why == ERROR_NOT_SUPPORTED) {
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    return Failed();
  }
  // Held open by another program without share-delete.
  if (why == ERROR_UNABLE_TO_REMOVE_REPLACED || why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION) {
    errno = EBUSY;
    return false;
  }
  errno = ErrnoOf(why);
  return false;
}

}  // namespace

// A read-only original refuses to be replaced: the caller has decided (its
// user said so), so the attribute is lifted for the replace and given back
// to whichever file then has the name.
bool ReplaceWith(const std::string &from, const std::string &to) {
  const std::wstring source = WidePath(from), target = WidePath(to);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (readOnly && !SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) return Failed();
  const bool replaced = Replace(source, target);
  if (readOnly) {
    const int why = errno;
    SetFileAttributesW(target.c_str(), attributes);
    errno = why;
  }
  return replaced;
}

bool ReplacingKeepsAttributes() { return true; }

// Windows cannot swap two names in one step.
bool ExchangeNames(const std::string &, const std::string &) {
  errno = ENOSYS;
  return false;
}

bool RenameNoReplace(const std::string &from, const std::string &to) {
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_WRITE_THROUGH) || Failed();
}

bool MoveOver(const std::string &from, const std::string &to) {
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
         Failed();
}

// MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
void SyncFolderOf(const std::string &) {}

bool ReadOnlyForUser(const std::string &path, const FileInfo &) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace os
