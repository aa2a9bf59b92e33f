#include "os/folder.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <utility>

#include "os/reparse_point_windows.h"
#include "os/windows_text.h"

namespace os {
namespace {

constexpr int kNameTries = 100;
constexpr int kNameLetters = 6;

std::string FreshName(const std::string &prefix) {
  static std::mt19937 pick(std::random_device{}() ^ GetCurrentProcessId());
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = prefix;
  for (int i = 0; i < kNameLetters; ++i) name += kLetters[pick() % (sizeof kLetters - 1)];
  return name;
}

}  // namespace

bool ListFolder(const std::string &folder, std::vector<std::string> &names) {
  std::vector<FolderEntry> entries;
  if (!ReadFolder(folder, entries)) return false;
  for (FolderEntry &entry : entries) names.push_back(std::move(entry.name));
  return true;
}

// The listing itself says what each entry is and its size, without opening
// it; the rest of FileInfo (links, identity, times) stays unknown there.
bool ReadFolder(const std::string &folder, std::vector<FolderEntry> &entries) {
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW((WidePath(folder) + L"\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND || Failed();
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    FileInfo info;
    info.kind = FileKind::Regular;
    // dwReserved0 is the reparse point's tag.
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsLinkReparseTag(entry.dwReserved0))
      info.kind = FileKind::Link;
    else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) info.kind = FileKind::Folder;
    info.size = uint64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow;
    info.links = 1;
    entries.push_back({Narrow(name), info});
  } while (FindNextFileW(search, &entry));
  const DWORD why = GetLastError();
  FindClose(search);
  if (why != ERROR_NO_MORE_FILES) {
    errno = ErrnoOf(why);
    return false;
  }
  return true;
}

bool ChangeFolder(const std::string &folder) { return SetCurrentDirectoryW(Wide(folder).c_str()) || Failed(); }

std::string TempFolder() {
  const wchar_t *dir = _wgetenv(L"TMPDIR");
  if (dir && *dir) return Narrow(dir);
  wchar_t path[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, path);
  std::wstring folder(path, length);
  while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return Narrow(folder);
}

// The user's temporary folder is the user's own; a new folder or file in it
// takes its protection.
std::string MakeTemporaryFolder(const std::string &prefix) {
  for (int i = 0; i < kNameTries; ++i) {
    const std::string name = FreshName(prefix);
    if (CreateDirectoryW(WidePath(name).c_str(), nullptr)) return name;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      Failed();
      return {};
    }
  }
  errno = EEXIST;
  return {};
}

std::string FolderOfPath(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string BaseOfPath(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// C:\ or C:/, \\server\share or \\?\, and a path from the current drive's
// root (\tmp, or /tmp as TMPDIR gives it under Wine): only the drive is taken
// from the current folder, never the folder.
bool IsAbsolutePath(std::string_view path) {
  const auto separator = [](char c) { return c == '/' || c == '\\'; };
  if (!path.empty() && separator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && separator(path[2]);
}

Handle MakeTemporaryFile(const std::string &prefix, std::string &name) {
  for (int i = 0; i < kNameTries; ++i) {
    name = FreshName(prefix);
    const HANDLE h = CreateFileW(WidePath(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return Handle(reinterpret_cast<Handle::Native>(h));
    if (GetLastError() != ERROR_FILE_EXISTS) {
      Failed();
      return Handle();
    }
  }
  errno = EEXIST;
  return Handle();
}

void SetEnvironment(const std::string &name, const std::string &value) {
  _wputenv_s(Wide(name).c_str(), Wide(value).c_str());
}

}  // namespace os
