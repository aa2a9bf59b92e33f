// Where `SET LIBRARY TO DOS|WIN` finds the deliverables: the folder named by
// the environment variable VORK_BIN_DIR, or else the folder of the running
// program (the two modules are built beside `vork`).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "os/module.h"

namespace sim {

inline constexpr std::string_view kBinDirVariable = "VORK_BIN_DIR";
// The module files: vorkdemo-dos.so and vorkdemo-win.so, .dll on Windows;
// constants, so tests may name them while the program starts.
template <size_t Stem, size_t Suffix>
constexpr std::array<char, Stem + Suffix - 1> ModuleFileName(const char (&stem)[Stem], const char (&suffix)[Suffix]) {
  std::array<char, Stem + Suffix - 1> name{};
  for (size_t i = 0; i + 1 < Stem; ++i) name[i] = stem[i];
  for (size_t i = 0; i < Suffix; ++i) name[Stem - 1 + i] = suffix[i];
  return name;
}
inline constexpr auto kDosModuleFileText = ModuleFileName("vorkdemo-dos", os::kModuleSuffix);
inline constexpr auto kWinModuleFileText = ModuleFileName("vorkdemo-win", os::kModuleSuffix);
inline constexpr std::string_view kDosModuleFile{kDosModuleFileText.data(), kDosModuleFileText.size() - 1};
inline constexpr std::string_view kWinModuleFile{kWinModuleFileText.data(), kWinModuleFileText.size() - 1};

// The folder, without a trailing '/'; "." when neither is known.
std::string LibraryDirectory();

}  // namespace sim
