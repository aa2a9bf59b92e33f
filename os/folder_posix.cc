#include "os/folder.h"

#include <dirent.h>
#include <unistd.h>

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
