// Where `SET LIBRARY TO DOS|WIN` finds the deliverables: the folder named by
// the environment variable VORK_BIN_DIR, or else the folder of the running
// program (the two modules are built beside `vork`).
#pragma once

#include <string>
#include <string_view>

namespace sim {

inline constexpr std::string_view kBinDirVariable = "VORK_BIN_DIR";
inline constexpr std::string_view kDosModuleFile = "vorkdemo-dos.so";
inline constexpr std::string_view kWinModuleFile = "vorkdemo-win.so";

// The folder, without a trailing '/'; "." when neither is known.
std::string LibraryDirectory();

}  // namespace sim
