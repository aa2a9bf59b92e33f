// A scratch folder for the users' file tests on either system, and the
// temporary files a save may have left in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "os/folder.h"
#include "sim/user_file.h"

namespace vork_test {

// Names of the temporary files left in a folder.
inline std::vector<std::string> Leftovers(const std::filesystem::path &folder) {
  std::vector<std::string> found;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".vk") != std::string::npos) found.push_back(name);
  }
  return found;
}

// A read refused: the fault, the reason, and no bytes.
struct ReadRefusal {
  std::string name;
  size_t maxBytes;
  sim::Fault fault;
  std::string reason;
};
inline void ExpectRefusedReads(const std::vector<ReadRefusal> &cases) {
  for (const ReadRefusal &c : cases) {
    const sim::ReadResult r = sim::ReadUserFile(c.name, c.maxBytes);
    EXPECT_EQ(r.fault, c.fault) << c.name;
    EXPECT_EQ(r.reason, c.reason) << c.name;
    EXPECT_TRUE(r.bytes.empty()) << c.name;
  }
}

class UserFileFixture : public testing::Test {
 protected:
  void SetUp() override {
    const std::string made = os::MakeTemporaryFolder(os::TempFolder() + "/vork-files-");
    ASSERT_FALSE(made.empty());
    dir_ = made;
  }
  // Read-only files go too (Windows will not remove them).
  void TearDown() override {
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (const auto &entry : fs::recursive_directory_iterator(dir_, ignored)) {
      if (!entry.is_symlink(ignored)) fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir_, ignored);
  }

  std::string Path(const std::string &name) const { return (dir_ / name).string(); }
  static void Put(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::filesystem::path dir_;
};

}  // namespace vork_test
