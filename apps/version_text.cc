/*
 * Joins the build's version macros with one line per module file, each looked up on disk at the
 * time of the call.
 */
#include "version_text.h"

#include <string_view>

#include "os/file_info.h"
#include "sim/library_path.h"

std::string VersionText() {
  std::string text = "vork " VORK_VERSION " (" VORK_BUILD_TYPE " build)\n";
  const std::string folder = sim::LibraryDirectory();
  for (const std::string_view module : {sim::kDosModuleFile, sim::kWinModuleFile}) {
    const std::string path = folder + "/" + std::string(module);
    os::FileInfo info;
    // A folder of that name counts as not found.
    const bool found = os::Examine(path, info) && info.kind == os::FileKind::Regular;
    text += std::string(module) + ": " + (found ? path : "not found (looked for " + path + ")") + "\n";
  }
  return text;
}
