// The platform layer as the stand-in leans on it, the same on Linux and under
// Wine: names past ASCII and past 260 characters, one file's identity under
// two spellings, bytes through handles unchanged, and modules by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "os/file_info.h"
#include "os/folder.h"
#include "os/handle.h"
#include "os/memory.h"
#include "os/module.h"

namespace {

class PlatformLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = os::MakeTemporaryFolder(os::TempFolder() + "/vork-os-");
    ASSERT_FALSE(folder_.empty()) << os::ErrorText(errno);
  }
  void TearDown() override {
    std::error_code ignored;
    // u8path takes the name as UTF-8 on Windows too, where a plain std::string would be read in
    // the system's code page.
    std::filesystem::remove_all(std::filesystem::u8path(folder_), ignored);
  }

  // A new file under prefix holding bytes; its name.
  static std::string Made(const std::string &prefix, const std::string &bytes) {
    std::string name;
    const os::Handle file = os::MakeTemporaryFile(prefix, name);
    // EXPECT, not ASSERT, because a fatal assertion needs a function that returns void; after a
    // failure here the test goes on with whatever name it got.
    EXPECT_TRUE(file.valid()) << prefix << ": " << os::ErrorText(errno);
    EXPECT_TRUE(os::WriteAll(file, bytes));
    EXPECT_TRUE(os::Close(file));
    return name;
  }

  static std::string ReadWhole(const std::string &name) {
    const os::Handle file = os::OpenToRead(name);
    EXPECT_TRUE(file.valid()) << name << ": " << os::ErrorText(errno);
    std::string bytes;
    char block[4096];
    // Stops at 0, the end, or at a negative result. A read error therefore returns the bytes so
    // far and shows up when the caller compares them.
    for (ptrdiff_t got; (got = os::ReadSome(file, block, sizeof block)) > 0;) bytes.append(block, got);
    os::Close(file);
    return bytes;
  }

  std::string folder_;
};

// Line ends of every kind, NUL, Ctrl+Z (the end of a text file to Windows'
// C library) and code-page bytes.
const std::string kAwkwardBytes = std::string("one\r\ntwo\nthree\rfour\0five\x1A six \x82\xC4\xFF\n", 28);

TEST_F(PlatformLayer, NamesPastAsciiAndPast260CharactersHoldTheirBytes) {
  std::string deep = folder_;
  const std::string step(48, 'd');
  // Each level adds a slash and at least 48 letters, so a few folders bring the path over 300
  // characters while each single name stays well short of 255. deep takes the returned name, as
  // that is the folder really made.
  while (deep.size() <= 300) {
    deep = os::MakeTemporaryFolder(deep + "/" + step);
    ASSERT_FALSE(deep.empty()) << os::ErrorText(errno);
  }
  const std::string shallow = os::MakeTemporaryFolder(folder_ + "/n-");
  for (const std::string &prefix : {shallow + "/Ελλάδα-é-", deep + "/long-"}) {
    const std::string name = Made(prefix, kAwkwardBytes);
    EXPECT_EQ(ReadWhole(name), kAwkwardBytes) << name;
    os::FileInfo info;
    ASSERT_TRUE(os::Examine(name, info)) << name << ": " << os::ErrorText(errno);
    EXPECT_EQ(info.kind, os::FileKind::Regular);
    EXPECT_EQ(info.size, kAwkwardBytes.size());
    const std::string base = name.substr(name.rfind('/') + 1);
    std::vector<std::string> names;
    ASSERT_TRUE(os::ListFolder(name.substr(0, name.rfind('/')), names));
    // Exactly one entry, without its path: each prefix has a folder to itself, and the list must
    // leave out . and .. as well.
    EXPECT_EQ(names, std::vector<std::string>{base});
    EXPECT_TRUE(os::RemoveFile(name));
    EXPECT_FALSE(os::Examine(name, info));
    EXPECT_EQ(errno, ENOENT);
  }
}

// Both files hold the same byte, so only their identity tells them apart. Sameness takes device
// and inode together, since an inode number is unique only within one device.
TEST_F(PlatformLayer, TwoSpellingsOfOneFileAreOneFileAndTwoFilesAreTwo) {
  const std::string first = Made(folder_ + "/a-", "x");
  const std::string second = Made(folder_ + "/b-", "x");
  const std::string base = first.substr(first.rfind('/') + 1);
  os::FileInfo a, again, b;
  ASSERT_TRUE(os::Examine(first, a));
  ASSERT_TRUE(os::Examine(folder_ + "/./" + base, again));
  ASSERT_TRUE(os::Examine(second, b));
  EXPECT_EQ(a.device, again.device);
  EXPECT_EQ(a.inode, again.inode);
  EXPECT_NE(a.inode, b.inode);
  EXPECT_EQ(a.links, 1u);
  const os::Handle open = os::OpenToRead(first);
  os::FileInfo byHandle;
  // Asking through the handle must give the same inode as asking by name.
  ASSERT_TRUE(os::Examine(open, byHandle));
  EXPECT_EQ(byHandle.inode, a.inode);
  os::Close(open);
}

// Windows opens a folder only when the call asks for it with FILE_FLAG_BACKUP_SEMANTICS, while
// POSIX opens one for reading as it would a file; the test wants one answer from both.
TEST_F(PlatformLayer, AFolderIsAFolderWhetherNamedOrOpened) {
  os::FileInfo info;
  ASSERT_TRUE(os::Examine(folder_, info));
  EXPECT_EQ(info.kind, os::FileKind::Folder);
  // Opened, so a reader sees what it got before it reads.
  const os::Handle open = os::OpenToRead(folder_);
  ASSERT_TRUE(open.valid()) << os::ErrorText(errno);
  ASSERT_TRUE(os::Examine(open, info));
  EXPECT_EQ(info.kind, os::FileKind::Folder);
  os::Close(open);
  EXPECT_FALSE(os::OpenToRead(folder_ + "/none").valid());
  EXPECT_EQ(errno, ENOENT);
}

// The files stay in place, so the last name has 49 taken ones to avoid. Sorting puts equal names
// side by side, where adjacent_find would see them.
TEST_F(PlatformLayer, TemporaryNamesAreNeverTakenTwice) {
  std::vector<std::string> names;
  for (int i = 0; i < 50; ++i) names.push_back(Made(folder_ + "/t-", ""));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(PlatformModule, LoadsADeliverableAndFindsItsEntryPoints) {
  os::Module module;
  std::string reason;
  ASSERT_TRUE(module.Load(std::string(VORK_BIN_DIR) + "/vorkdemo-win" + os::kModuleSuffix, reason)) << reason;
  EXPECT_NE(module.Symbol("DISPATCHAPI"), nullptr);
  EXPECT_NE(module.Symbol("VorkToolOption"), nullptr);
  EXPECT_EQ(module.Symbol("LibraryHeader"), nullptr);
  module.Unload();
  // After Unload the same object must answer null instead of an address that is no longer mapped,
  // and it is then used for another Load.
  EXPECT_EQ(module.Symbol("DISPATCHAPI"), nullptr);

  const std::string missing = std::string(VORK_BIN_DIR) + "/no-such-module" + os::kModuleSuffix;
  EXPECT_FALSE(module.Load(missing, reason));
  // The reason must name the module that failed, not just say that loading did.
  EXPECT_NE(reason.find("no-such-module"), std::string::npos) << reason;
}

TEST(PlatformMemory, AlignedBlocksAreAlignedZeroedAndWritable) {
  for (size_t size : {size_t{1} << 16, os::kHugePageSize}) {
    auto *block = static_cast<unsigned char *>(os::MapAligned(size));
    ASSERT_NE(block, nullptr);
    // The block must start at a multiple of its own size, which page alignment alone does not
    // give: for 65536, address 0x30000 passes but 0x31000 leaves 4096.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % size, 0u);
    // The OR is 0 only if the first and the last byte both are.
    EXPECT_EQ(block[0] | block[size - 1], 0);
    block[size - 1] = 1;
    os::Unmap(block, size);
  }
}

}  // namespace
