// The steps of a save through the platform layer: the new file takes the
// original's place whole or not at all, a name taken is never replaced, and on
// Windows a file another program holds open is named as such.
#include "os/file_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "os/file_info.h"
#include "os/folder.h"

namespace {

// Each test gets a temporary folder of its own, so files of an earlier run cannot change the
// results.
class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = os::MakeTemporaryFolder(os::TempFolder() + "/vork-replace-");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Put(const std::string &name, const std::string &bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are written and no
    // handle of the test's own is left to block a replace.
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
    return folder_ + "/" + name;
  }
  static std::string Get(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A missing file reads as an empty string here, so whether a name is gone has to be asked of
    // Exists.
    out << in.rdbuf();
    return out.str();
  }
  static bool Exists(const std::string &path) {
    os::FileInfo info;
    return os::Examine(path, info);
  }
  std::string folder_;
};

TEST_F(FileReplace, TheNewFileTakesThePlaceOfTheOriginalOrOfNone) {
  for (const bool originalThere : {true, false}) {
    const std::string target = folder_ + "/ORDERS.PRG";
    if (originalThere) Put("ORDERS.PRG", "old\r\n");
    const std::string fresh = Put(".ORDERS.PRG.vk1", "new\r\n");
    ASSERT_TRUE(os::ReplaceWith(fresh, target)) << os::ErrorText(errno);
    EXPECT_EQ(Get(target), "new\r\n");
    EXPECT_FALSE(Exists(fresh));
    // Clears the name so that the second pass starts with no original.
    os::RemoveFile(target);
  }
}

TEST_F(FileReplace, ANameTakenIsNeverReplaced) {
  const std::string target = Put("REPORT.PRG", "theirs");
  const std::string fresh = Put(".REPORT.PRG.vk1", "ours");
  // The refused rename must leave both files as they were: the same fresh file is then renamed to
  // a free name and still holds its bytes.
  EXPECT_FALSE(os::RenameNoReplace(fresh, target));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(Get(target), "theirs");
  ASSERT_TRUE(os::RenameNoReplace(fresh, folder_ + "/NEW.PRG"));
  EXPECT_EQ(Get(folder_ + "/NEW.PRG"), "ours");
}

#ifdef _WIN32
TEST_F(FileReplace, AFileHeldOpenWithoutShareDeleteIsOpenInAnotherProgram) {
  const std::string target = Put("HELD.PRG", "held");
  const std::string fresh = Put(".HELD.PRG.vk1", "new");
  // The share mode leaves out FILE_SHARE_DELETE, so Windows refuses to replace the file until this
  // handle is closed. The second try uses the same fresh file, so the failed one must not have
  // used it up.
  const HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(os::ReplaceWith(fresh, target));
  EXPECT_EQ(errno, EBUSY);
  EXPECT_EQ(os::ErrorText(errno), "it is open in another program");
  CloseHandle(held);
  EXPECT_EQ(Get(target), "held");
  EXPECT_TRUE(os::ReplaceWith(fresh, target));
  EXPECT_EQ(Get(target), "new");
}

TEST_F(FileReplace, TheReadOnlyAttributeIsSeen) {
  const std::string target = Put("RO.PRG", "x");
  os::FileInfo info;
  ASSERT_TRUE(os::Examine(target, info));
  EXPECT_FALSE(os::ReadOnlyForUser(target, info));
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  // info was filled before the attribute was set and is not examined again, so a true answer has
  // to come from the file as it is now.
  EXPECT_TRUE(os::ReadOnlyForUser(target, info));
  // Windows can refuse to delete a read-only file, which would leave it behind after TearDown.
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

}  // namespace
