#include "os/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os {

bool ListFolder(const std::string &folder, std::vector<std::string> &names) {
  DIR *dir = opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent *entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return true;
}

bool ListFolderEntries(const std::string &folder, std::vector<FolderEntry> &entries) {
  DIR *dir = opendir(folder.c_str());
  if (!dir) return false;
  errno = 0;
  while (const dirent *entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // Looked up beside the open folder, not by the whole path again.
    struct stat info {};
    if (name != "." && name != ".." && fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      FileKind kind = FileKind::Other;
      if (S_ISREG(info.st_mode)) kind = FileKind::Regular;
      else if (S_ISDIR(info.st_mode)) kind = FileKind::Folder;
      else if (S_ISLNK(info.st_mode)) kind = FileKind::Link;
      else if (S_ISFIFO(info.st_mode)) kind = FileKind::Fifo;
      else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) kind = FileKind::Device;
      else if (S_ISSOCK(info.st_mode)) kind = FileKind::Socket;
      entries.push_back({name, kind, static_cast<uint64_t>(info.st_size)});
    }
    errno = 0;
  }
  const int readError = errno;
  closedir(dir);
  errno = readError;
  return readError == 0;
}

bool ChangeFolder(const std::string &folder) { return chdir(folder.c_str()) == 0; }

std::string TempFolder() {
  const char *dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

std::string MakeTemporaryFolder(const std::string &prefix) {
  std::string name = prefix + "XXXXXX";
  if (!mkdtemp(name.data())) return {};
  return name;
}

Handle MakeTemporaryFile(const std::string &prefix, std::string &name) {
  name = prefix + "XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return Handle();
  return Handle(fd);
}

void SetEnvironment(const std::string &name, const std::string &value) { setenv(name.c_str(), value.c_str(), 1); }

}  // namespace os
