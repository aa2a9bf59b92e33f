// A link planted in a sticky folder anyone may write (shared/tags ->
// ~/.profile) is followed only where the kernel's protected_symlinks would:
// the link is the follower's own or the folder owner's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/vork_command.h"

namespace {

namespace fs = std::filesystem;
using Outcome = vork_test::CommandOutcome;
using testing::HasSubstr;

// The tests run as root, so kRoot is also the follower in the cases below.
constexpr uid_t kRoot = 0;
constexpr uid_t kNobody = 65534;
constexpr const char *kPrivate = "# root's own\n";

using SharedFolderLinksTest = vork_test::VorkCommandTest;

TEST_F(SharedFolderLinksTest, AnotherUsersLinkIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make links of another user";
  // Rows 1 and 4 have the same owners and differ in the sticky bit alone: 01777 refuses the link,
  // 0777 follows it. Row 2 passes because the link is root's, row 3 because link and folder share
  // an owner.
  const struct {
    const char *what;
    uid_t folderOwner, linkOwner;
    fs::perms folderMode;
    bool followed;
  } cases[] = {
      {"another user's link", kRoot, kNobody, fs::perms(01777), false},
      {"the follower's own link", kNobody, kRoot, fs::perms(01777), true},
      {"the folder owner's link", kNobody, kNobody, fs::perms(01777), true},
      {"a folder that is not sticky", kRoot, kNobody, fs::perms(0777), true},
  };
  Write("procs.prg", "PROCEDURE p\r\n");
  Write("s.vork", "FILE shared/tags = 'x'\n");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all takes the link away without touching its target.
    fs::remove_all(dir_ / "shared");
    fs::create_directory(dir_ / "shared");
    ASSERT_EQ(chown((dir_ / "shared").c_str(), c.folderOwner, c.folderOwner), 0);
    // The mode is set apart from the creation, which the umask would trim.
    fs::permissions(dir_ / "shared", c.folderMode);
    fs::create_symlink(dir_ / "private", dir_ / "shared" / "tags");
    // lchown changes the link itself; chown would follow it and give away the private file.
    ASSERT_EQ(lchown((dir_ / "shared" / "tags").c_str(), c.linkOwner, c.linkOwner), 0);
    for (const char *command : {"procs -o shared/tags procs.prg", "run s.vork"}) {
      SCOPED_TRACE(command);
      // Written afresh for each command, since a followed link has just changed it.
      Write("private", kPrivate);
      const Outcome o = RunShell(std::string("\"$VORK\" ") + command);
      // Even when followed, the link must survive: the text goes to its target, not in its place.
      EXPECT_TRUE(fs::is_symlink(dir_ / "shared" / "tags"));
      if (c.followed) {
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_NE(Read("private"), kPrivate);
      } else {
        EXPECT_EQ(o.status, 2);
        EXPECT_THAT(o.err, HasSubstr(": it is a link of another user in a folder anyone may write ('shared')\n"));
        EXPECT_EQ(Read("private"), kPrivate);
      }
    }
  }
}

}  // namespace
