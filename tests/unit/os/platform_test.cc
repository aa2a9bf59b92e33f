// The promises of the platform layer that every side of it keeps, so the
// tools behave alike on each system.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kit/dos_library_header.h"
#include "os/file_info.h"
#include "os/folder.h"
#include "os/handle.h"
#include "os/memory.h"
#include "os/module.h"
#include "os/process.h"
#include "sim/library_path.h"

namespace {

// The fixture gives a test a fresh folder under the system's temporary folder and removes it with
// all it holds. The folder starts empty, so a listing of it can be compared with exactly what the
// test made.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = os::MakeTemporaryFolder(os::TempFolder() + "/vork-os-test-");
    ASSERT_FALSE(folder_.empty()) << os::ErrorText(errno);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string folder_;
};

TEST_F(PlatformTest, BytesWrittenInTwoPiecesReadBackWholeThenTheEnd) {
  std::string name;
  const os::Handle out = os::MakeTemporaryFile(folder_ + "/f", name);
  ASSERT_TRUE(out.valid()) << os::ErrorText(errno);
  // Far larger than the 4,096-byte block below, so reading back the 300,006 bytes takes at least
  // 74 reads. The CR LF in the first piece would show a side that translates line ends, since the
  // text and the size would then differ.
  const std::string big(300000, 'x');
  ASSERT_TRUE(os::WriteAll(out, "head\r\n", big));
  // Closing is checked too, because a system may report a failed write only then.
  ASSERT_TRUE(os::Close(out));

  const os::Handle in = os::OpenToRead(name);
  ASSERT_TRUE(in.valid());
  std::string back;
  char block[4096];
  for (ptrdiff_t got; (got = os::ReadSome(in, block, sizeof block)) > 0;) back.append(block, static_cast<size_t>(got));
  EXPECT_EQ(back, "head\r\n" + big);
  // The loop stops at zero and at a negative count alike. Reading once more tells the two apart:
  // at the end of the file the answer is 0.
  EXPECT_EQ(os::ReadSome(in, block, sizeof block), 0);
  os::FileInfo info;
  ASSERT_TRUE(os::Examine(in, info));
  EXPECT_EQ(info.kind, os::FileKind::Regular);
  EXPECT_EQ(info.size, back.size());
  os::Close(in);
}

TEST_F(PlatformTest, NamesAreExaminedListedAndRefusedWithTheirReason) {
  std::string name;
  os::Close(os::MakeTemporaryFile(folder_ + "/a", name));
  std::filesystem::create_directory(folder_ + "/sub");

  os::FileInfo file, sub, again;
  ASSERT_TRUE(os::Examine(name, file));
  ASSERT_TRUE(os::Examine(folder_ + "/sub", sub));
  EXPECT_EQ(file.kind, os::FileKind::Regular);
  EXPECT_EQ(sub.kind, os::FileKind::Folder);
  // Two spellings of one file are the same file.
  ASSERT_TRUE(os::Examine(folder_ + "/sub/../" + std::filesystem::path(name).filename().string(), again));
  // Device and inode together identify a file. The path through sub and back must give the same
  // pair as the plain name.
  EXPECT_EQ(std::pair(again.device, again.inode), std::pair(file.device, file.inode));

  std::vector<os::FolderEntry> entries;
  ASSERT_TRUE(os::ReadFolder(folder_, entries));
  // A set, because a folder's entries come in no promised order. The equality below also rules out
  // entries for "." and "..".
  std::set<std::pair<std::string, os::FileKind>> seen;
  for (const os::FolderEntry &e : entries) seen.insert({e.name, e.info.kind});
  EXPECT_EQ(seen, (std::set<std::pair<std::string, os::FileKind>>{
                      {std::filesystem::path(name).filename().string(), os::FileKind::Regular},
                      {"sub", os::FileKind::Folder}}));

  const std::string missing = folder_ + "/NONE.PRG";
  os::FileInfo none;
  // Cleared so that the first ENOENT below must come from Examine and not from an earlier call.
  errno = 0;
  EXPECT_FALSE(os::Examine(missing, none));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(os::OpenToRead(missing).valid());
  EXPECT_EQ(errno, ENOENT);
  std::vector<std::string> names;
  EXPECT_FALSE(os::ListFolder(missing, names));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(os::ErrorText(ENOENT).empty());

  EXPECT_TRUE(os::RemoveFile(name));
  EXPECT_FALSE(os::Examine(name, none));
}

TEST_F(PlatformTest, TemporaryNamesNeverRepeat) {
  // The files stay in the folder until TearDown, so a new name has to avoid those already taken.
  // The set drops repeats, and its size is 20 only if all the names differ.
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    std::string name;
    const os::Handle h = os::MakeTemporaryFile(folder_ + "/t", name);
    ASSERT_TRUE(h.valid());
    os::Close(h);
    EXPECT_TRUE(name.starts_with(folder_ + "/t"));
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
}

TEST(Platform, AlignedMemoryIsAlignedZeroedAndWritable) {
  void *block = os::MapAligned(os::kHugePageSize);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % os::kHugePageSize, 0u);
  auto *bytes = static_cast<unsigned char *>(block);
  // The OR is 0 only when the first and the last byte are both 0. Writing the last byte then shows
  // that the block is writable to its end.
  EXPECT_EQ(bytes[0] | bytes[os::kHugePageSize - 1], 0);
  bytes[os::kHugePageSize - 1] = 1;
  os::Unmap(block, os::kHugePageSize);
}

TEST(Platform, AModuleGivesItsSymbolsAndAMissingOneTheLoadersWords) {
  os::Module module;
  std::string reason;
  ASSERT_TRUE(module.Load(std::string(VORK_BIN_DIR) + "/" + std::string(sim::kDosModuleFile), reason)) << reason;
  EXPECT_NE(module.Symbol(kDosLibraryHeaderSymbol), nullptr);
  EXPECT_EQ(module.Symbol("NoSuchSymbol"), nullptr);
  // Moving hands the loaded module over: the source must report itself as not loaded.
  os::Module other = std::move(module);
  EXPECT_FALSE(module.loaded());
  EXPECT_TRUE(other.loaded());

  os::Module missing;
  EXPECT_FALSE(missing.Load(std::string(VORK_BIN_DIR) + "/none-such-module", reason));
  EXPECT_FALSE(reason.empty());
}

TEST(Platform, AProgramRunGivesItsOutputOnlyWhenItSucceeds) {
  const std::string vork = std::string(VORK_BIN_DIR) + "/vork";
  std::string output;
  ASSERT_TRUE(os::RunForOutput({vork, "--version"}, output));
  EXPECT_TRUE(output.starts_with("vork ")) << output;
  // This program starts and then fails, while the next one cannot be started at all. Both must
  // come back as false.
  EXPECT_FALSE(os::RunForOutput({vork, "run", "/none/such/script"}, output));
  EXPECT_FALSE(os::RunForOutput({"vork-no-such-program"}, output));
}

}  // namespace
