#include "sim/library_path.h"

#include <cstdlib>

#include "os/process.h"

namespace sim {

std::string LibraryDirectory() {
  if (const char *dir = std::getenv(std::string(kBinDirVariable).c_str()); dir && *dir) {
    std::string path = dir;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  }
  const std::string self = os::ProgramPath();
  const size_t slash = self.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : self.substr(0, slash);
}

}  // namespace sim
