#include "sim/library_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sim {

std::string LibraryDirectory() {
  if (const char *dir = std::getenv(std::string(kBinDirVariable).c_str()); dir && *dir) {
    std::string path = dir;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  }
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !self.has_parent_path()) return ".";
  return self.parent_path().string();
}

}  // namespace sim
