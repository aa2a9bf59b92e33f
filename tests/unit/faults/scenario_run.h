// Runs a scenario script in-process on a fresh stand-in, in a scratch folder of
// its own, with at most one planted fault (the k-th memory request failing, or
// the k-th file operation failing or moving fewer bytes), and records what the
// windows and the folder held between every two steps (statements and keys).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/host.h"

namespace vork_faults {

enum class FaultKind { None, Memory, FileFails, FileShort };

struct FaultPlan {
  FaultKind kind = FaultKind::None;
  uint32_t nth = 0;    // 1 = the first request or operation of the run
  int32_t answer = 0;  // FileShort: the bytes the operation may move
};

struct WindowState {
  std::string fileName;
  std::string text;
  friend bool operator==(const WindowState &, const WindowState &) = default;
};

// The state after one step.
struct Snapshot {
  std::map<WindowHandle, WindowState> windows;
  std::map<std::string, std::string> files;  // name: bytes
  uint32_t requests = 0;  // memory requests so far
  size_t fileOperations = 0;
};

struct RunRecord {
  std::vector<Snapshot> steps;  // steps[0]: before the first statement
  std::vector<sim::FileOperationRecord> fileOperations;
  std::vector<std::string> misuse;  // memory handle and host misuse the stand-in saw
  size_t blocksLeft = 0;            // library blocks still live after the release
  std::string transcript;
};

std::string ReadBytes(const std::string &path);
RunRecord RunScenario(const std::string &scriptName, const std::string &script, const FaultPlan &plan);

}  // namespace vork_faults
