#include "version_text.h"

#include <sys/stat.h>

#include <string_view>

#include "sim/library_path.h"

std::string VersionText() {
  std::string text = "vork " VORK_VERSION " (" VORK_BUILD_TYPE " build)\n";
  const std::string folder = sim::LibraryDirectory();
  for (const std::string_view module : {sim::kDosModuleFile, sim::kWinModuleFile}) {
    const std::string path = folder + "/" + std::string(module);
    struct stat info {};
    const bool found = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    text += std::string(module) + ": " + (found ? path : "not found (looked for " + path + ")") + "\n";
  }
  return text;
}
