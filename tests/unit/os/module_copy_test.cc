// The private copy of a module each SET LIBRARY TO loads: gone once the
// module is released on either system (Windows keeps a loaded module's file,
// so there it goes at the release), and one a program left when it ended with
// its copy loaded goes with the next load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/folder.h"
#include "os/module.h"
#include "os/process.h"
#include "sim/host.h"

namespace {

class ModuleCopy : public testing::Test {
 protected:
  void SetUp() override {
    const char *before = std::getenv("TMPDIR");
    if (before) saved_ = before;
    folder_ = os::MakeTemporaryFolder(os::TempFolder() + "/vork-copies-");
    ASSERT_FALSE(folder_.empty());
    os::SetEnvironment("TMPDIR", folder_);
  }
  void TearDown() override {
    os::SetEnvironment("TMPDIR", saved_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::vector<std::string> Copies() const {
    std::vector<std::string> names;
    os::ListFolder(folder_, names);
    return names;
  }
  static std::string Module() { return std::string(VORK_BIN_DIR) + "/vorkdemo-win" + os::kModuleSuffix; }

  std::string folder_;
  std::string saved_;
};

TEST_F(ModuleCopy, NoneIsLeftOnceReleased) {
  std::string error;
  {
    sim::Host host;
    for (int load = 0; load < 2; ++load) {
      ASSERT_TRUE(host.LoadLibrary(Module(), &error)) << error;
      // The one in use at most: POSIX has removed its name already.
      EXPECT_LE(Copies().size(), 1u);
    }
    EXPECT_TRUE(host.ReleaseLibrary());
    EXPECT_TRUE(Copies().empty());
    // The host ends with the module loaded.
    ASSERT_TRUE(host.LoadLibrary(Module(), &error)) << error;
  }
  EXPECT_TRUE(Copies().empty());
}

#ifdef _WIN32
// POSIX removes a copy's name as soon as it is loaded, so none is ever left.
TEST_F(ModuleCopy, OneLeftByAProgramThatEndedGoesWithTheNextLoad) {
  const std::string prefix = folder_ + "/vork-module-";
  // No process has that number (Windows' are multiples of four).
  const std::string ended = prefix + "4294967291-abcdef";
  const std::string running = prefix + std::to_string(os::CurrentProcess()) + "-ghijkl";
  for (const std::string &name : {ended, running}) std::ofstream(name) << "a module once";
  sim::Host host;
  std::string error;
  ASSERT_TRUE(host.LoadLibrary(Module(), &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(ended));
  EXPECT_TRUE(std::filesystem::exists(running));
}
#endif

}  // namespace
