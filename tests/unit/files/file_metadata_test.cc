// What a rewrite keeps besides the text: the file's own extended attributes
// and access list (not the folder's default one), and what it does where the
// file system holds no modes.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = vork_test::CommandOutcome;
using testing::HasSubstr;
using testing::Not;

constexpr const char *kSmall = "IF a\r\nx\r\nENDIF\r\n";
constexpr const char *kSmallDone = "IF a\r\n\tx\r\nENDIF\r\n";

using FileMetadataTest = vork_test::VorkCommandTest;

TEST_F(FileMetadataTest, AttributesAndAccessListStay) {
  fs::create_directory(dir_ / "work");
  Write("work/a.prg", kSmall);
  Write("work/b.prg", kSmall);
  // The folder's default list comes after the files: a rewrite must not hand it to them.
  const Outcome setUp = RunShell(
      "setfattr -n user.origin -v checked-out work/a.prg && setfacl -m u:nobody:r work/b.prg &&"
      " setfacl -d -m u:nobody:rwx work");
  if (setUp.status != 0) GTEST_SKIP() << "no extended attributes or access lists here: " << setUp.err;

  EXPECT_EQ(RunVork("indent", "--in-place work/a.prg work/b.prg").status, 0);
  EXPECT_EQ(Read("work/a.prg"), kSmallDone);
  EXPECT_EQ(Read("work/b.prg"), kSmallDone);
  EXPECT_EQ(RunShell("getfattr -n user.origin --only-values work/a.prg").out, "checked-out");
  EXPECT_THAT(RunShell("getfacl -c work/a.prg").out, Not(HasSubstr("user:nobody")));
  EXPECT_THAT(RunShell("getfacl -c work/b.prg").out, HasSubstr("user:nobody:r--"));
  EXPECT_EQ(RunShell("stat -c %a work/a.prg").out, "644\n");
}

// strace gives fchmod the error such a file system gives.
TEST_F(FileMetadataTest, AFileSystemWithoutModesStillSaves) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const struct {
    const char *error;
    const char *mode;  // of the file, while the temporary file is made 0600
    int status;
  } cases[] = {
      {"ENOSYS", "644", 0},  // no modes at all
      {"EPERM", "600", 0},   // the mode asked for is there already
      {"EPERM", "644", 2},   // refused, and the mode is not what it was
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.error) + " " + c.mode);
    Write("a.prg", kSmall);
    fs::permissions(dir_ / "a.prg", fs::perms(std::stoi(c.mode, nullptr, 8)));
    const Outcome o = RunShell(std::string(vork_test::kStrace) +
                               " -f -qq -o /dev/null -e trace=fchmod -e inject=fchmod:error=" + c.error +
                               " \"$VORK\" indent --in-place a.prg");
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_EQ(Read("a.prg"), c.status == 0 ? kSmallDone : kSmall);
    if (c.status != 0) {
      EXPECT_THAT(o.err, HasSubstr("cannot rewrite 'a.prg': Operation not permitted"));
    }
  }
}

}  // namespace
