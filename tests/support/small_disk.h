// A real full disk for tests: a small tmpfs mounted on a scratch folder for the
// test's life. Mounting needs root (as in CI); where it is not allowed, Mount
// gives false and the reason, for GTEST_SKIP.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vork_test {

class SmallDisk {
 public:
  SmallDisk() = default;
  ~SmallDisk();
  SmallDisk(const SmallDisk &) = delete;
  SmallDisk &operator=(const SmallDisk &) = delete;

  // Mounts a tmpfs of the given size (a multiple of the page size).
  bool Mount(size_t bytes, std::string *why);
  const std::filesystem::path &path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};

// Fills the disk up to within `room` bytes.
void FillDisk(const std::filesystem::path &folder, size_t room);

}  // namespace vork_test
