/*
 * Answers the same questions through Windows handles. A path is first opened by OpenToExamine,
 * then Fill turns the handle's data into a FileInfo; an open handle goes straight to Fill.
 * Failures leave through Failed(), which gives the false that callers return.
 */
#include "os/file_info.h"

#include <windows.h>

#include "os/reparse_point_windows.h"
#include "os/windows_text.h"

namespace os {
namespace {

constexpr unsigned kBitsPerWord = 32;

// The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. High 1
// and low 5 give 4294967301.
uint64_t Joined(DWORD high, DWORD low) { return uint64_t{high} << kBitsPerWord | low; }

// Windows counts 100 ns from 1601.
int64_t SinceUnixEpoch(int64_t ticks) {
  // A tick count of 116444736000000010 is ten ticks past 1970 and gives 1000 ns.
  constexpr int64_t kTicksTo1970 = 116444736000000000, kNanosecondsPerTick = 100;
  return (ticks - kTicksTo1970) * kNanosecondsPerTick;
}

// Other things than links are reparse points too, so the tag decides; if it cannot be read, the
// file counts as no link.
bool IsLink(HANDLE h, DWORD attributes) {
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag)) return false;
  return IsLinkReparseTag(tag.ReparseTag);
}

bool Fill(HANDLE h, FileInfo &info, bool linkItself) {
  switch (GetFileType(h)) {
    case FILE_TYPE_CHAR:
      // Replaces the whole record, so size, identity and times are 0 for anything that is not on
      // disk.
      info = FileInfo{.kind = FileKind::Device, .links = 1};
      return true;
    case FILE_TYPE_PIPE:
      info = FileInfo{.kind = FileKind::Fifo, .links = 1};
      return true;
    case FILE_TYPE_DISK:
      break;
    default:
      info = FileInfo{.kind = FileKind::Other, .links = 1};
      return true;
  }
  BY_HANDLE_FILE_INFORMATION data{};
  if (!GetFileInformationByHandle(h, &data)) return Failed();
  info.kind = FileKind::Regular;
  // Tested before the folder attribute, because a link to a folder can carry both.
  if (linkItself && IsLink(h, data.dwFileAttributes))
    info.kind = FileKind::Link;
  else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    info.kind = FileKind::Folder;
  info.size = Joined(data.nFileSizeHigh, data.nFileSizeLow);
  info.links = data.nNumberOfLinks;
  info.device = data.dwVolumeSerialNumber;
  info.inode = Joined(data.nFileIndexHigh, data.nFileIndexLow);
  FILE_BASIC_INFO times{};
  if (!GetFileInformationByHandleEx(h, FileBasicInfo, &times, sizeof times)) return Failed();
  info.modified = SinceUnixEpoch(times.LastWriteTime.QuadPart);
  info.changed = SinceUnixEpoch(times.ChangeTime.QuadPart);
  return true;
}

// Opens for looking only: folders too, and every kind of sharing, so a file
// another program holds is still examined.
HANDLE OpenToExamine(const std::string &path, bool linkItself) {
  // CreateFileW opens a folder only with backup semantics; the reparse flag stops it at the link
  // instead of its target.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (linkItself ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  return CreateFileW(WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, flags,
                     nullptr);
}

}  // namespace

bool Examine(const std::string &path, FileInfo &info, LinkRule links) {
  const bool linkItself = links == LinkRule::DoNotFollow;
  const HANDLE h = OpenToExamine(path, linkItself);
  if (h == INVALID_HANDLE_VALUE) return Failed();
  const bool filled = Fill(h, info, linkItself);
  CloseHandle(h);
  return filled;
}

// The handle stays the caller's and is not closed. It is never reported as a Link, since
// linkItself is false.
bool Examine(Handle handle, FileInfo &info) {
  return Fill(reinterpret_cast<HANDLE>(handle.native()), info, false);
}

Handle OpenToRead(const std::string &path) {
  const HANDLE h = CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Failed();
    return Handle();
  }
  return Handle(reinterpret_cast<Handle::Native>(h));
}

bool RemoveFile(const std::string &path) { return DeleteFileW(WidePath(path).c_str()) || Failed(); }

uint32_t EffectiveUser() { return 0; }

// The final path of what the link leads to, every hop at once.
bool ReadLink(const std::string &link, std::string &to) {
  const HANDLE h = OpenToExamine(link, false);
  if (h == INVALID_HANDLE_VALUE) return Failed();
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
  // When the buffer is too small the result is the size needed, terminator included; on success it
  // leaves the terminator out. A path of 299 characters first gives 300, then 299 in the enlarged
  // buffer, so only a length below the size is a success.
  if (length >= path.size()) {
    path.resize(length);
    length = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
  }
  const bool found = length > 0 && length < path.size();
  // Comes before CloseHandle, which may change the system's last error.
  if (!found) Failed();
  CloseHandle(h);
  if (!found) return false;
  path.resize(length);
  to = Narrow(path);
  return true;
}

bool MakeLink(const std::string &target, const std::string &name) {
  FileInfo info;
  // Windows has separate links for files and folders, so the target is examined first; one that
  // cannot be examined gets a file link.
  const DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE |
                      (Examine(target, info) && info.kind == FileKind::Folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
  return CreateSymbolicLinkW(Wide(name).c_str(), Wide(target).c_str(), flags) || Failed();
}

}  // namespace os
