// The stand-in loads a private copy of a deliverable; a copy it cannot write
// whole (a full temporary folder, a file-size limit) fails the load with the
// reason, where mapping the cut copy would kill the host.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "sim/host.h"
#include "support/small_disk.h"

namespace sim {
namespace {

constexpr size_t kSmallDiskBytes = 64 * 1024;
constexpr rlim_t kSmallFileLimit = 64 * 1024;

const std::string kModule = std::string(VORK_BIN_DIR) + "/vorkdemo-dos.so";

// TMPDIR names the folder for the test's life.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::filesystem::path &folder) {
    if (const char *old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolder() {
    if (old_) {
      setenv("TMPDIR", old_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

// The load fails with the reason and leaves no copy behind.
void ExpectLoadFailsWith(const std::filesystem::path &folder, const std::string &reason) {
  const TemporaryFolder tmpdir(folder);
  Host host;
  std::string error;
  EXPECT_FALSE(host.LoadLibrary(kModule, &error));
  EXPECT_NE(error.find("cannot make a copy of module '" + kModule + "'"), std::string::npos) << error;
  EXPECT_NE(error.find(reason), std::string::npos) << error;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) ADD_FAILURE() << "left behind: " << entry.path();
}

TEST(ModuleCopy, AFullTemporaryFolderFailsTheLoad) {
  ASSERT_GT(std::filesystem::file_size(kModule), kSmallDiskBytes);
  vork_test::SmallDisk disk;
  std::string why;
  if (!disk.Mount(kSmallDiskBytes, &why)) GTEST_SKIP() << why;
  ExpectLoadFailsWith(disk.path(), "No space left on device");
}

TEST(ModuleCopy, AFileSizeLimitFailsTheLoad) {
  ASSERT_GT(std::filesystem::file_size(kModule), kSmallFileLimit);
  char name[] = "/tmp/vork-copy-test-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = kSmallFileLimit;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ExpectLoadFailsWith(name, "File too large");
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);

  // With room the same load works.
  const TemporaryFolder tmpdir(name);
  Host host;
  std::string error;
  EXPECT_TRUE(host.LoadLibrary(kModule, &error)) << error;
  std::filesystem::remove_all(name);
}

}  // namespace
}  // namespace sim
