// The stand-in loads a private copy of a deliverable; a copy it cannot write
// whole (a full temporary folder, a file-size limit) fails the load with the
// reason, where mapping the cut copy would kill the host.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "sim/host.h"

namespace sim {
namespace {

constexpr char kSmallTmpfsOptions[] = "size=64k";
constexpr rlim_t kSmallFileLimit = 64 * 1024;

const std::string kModule = std::string(VORK_BIN_DIR) + "/vorkdemo-dos.so";

class ModuleCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vork-copy-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    const char *old = std::getenv("TMPDIR");
    if (old) oldTmpdir_ = old;
    hadTmpdir_ = old != nullptr;
    setenv("TMPDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    std::filesystem::remove_all(dir_);
    if (hadTmpdir_) {
      setenv("TMPDIR", oldTmpdir_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  // The load fails with the reason, leaves no copy behind, and a load with room works.
  void ExpectLoadFailsWith(const std::string &reason) {
    Host host;
    std::string error;
    EXPECT_FALSE(host.LoadLibrary(kModule, &error));
    EXPECT_NE(error.find("cannot make a copy of module '" + kModule + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
  }
  std::string dir_;
  bool mounted_ = false;

 private:
  std::string oldTmpdir_;
  bool hadTmpdir_ = false;
};

TEST_F(ModuleCopy, AFullTemporaryFolderFailsTheLoad) {
  ASSERT_GT(std::filesystem::file_size(kModule), 64u * 1024);
  if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, kSmallTmpfsOptions) != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  mounted_ = true;
  ExpectLoadFailsWith("No space left on device");
  umount2(dir_.c_str(), MNT_DETACH);
  mounted_ = false;
  Host host;
  std::string error;
  EXPECT_TRUE(host.LoadLibrary(kModule, &error)) << error;
}

TEST_F(ModuleCopy, AFileSizeLimitFailsTheLoad) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = kSmallFileLimit;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ExpectLoadFailsWith("File too large");
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
}

}  // namespace
}  // namespace sim
