// Where `SET LIBRARY TO DOS|WIN` finds the deliverables: the folder named by
// the environment variable VORK_BIN_DIR, or else the folder of the running
// program (the two modules are built beside `vork`).
#pragma once

#include <string>
#include <string_view>

#include "os/module.h"

namespace sim {

inline constexpr std::string_view kBinDirVariable = "VORK_BIN_DIR";
// The module files: vorkdemo-dos.so and vorkdemo-win.so, .dll on Windows.
inline const std::string kDosModuleFile = std::string("vorkdemo-dos") + os::kModuleSuffix;
inline const std::string kWinModuleFile = std::string("vorkdemo-win") + os::kModuleSuffix;

// The folder, without a trailing '/'; "." when neither is known.
std::string LibraryDirectory();

}  // namespace sim
