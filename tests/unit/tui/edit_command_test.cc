// vork edit's start-up script is read before the terminal is taken: what
// cannot be read is refused with the reason and status 2, on the terminal
// the user still has.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/vork_command.h"

namespace {

class EditCommandTest : public vork_test::VorkCommandTest {};

TEST_F(EditCommandTest, AStartUpScriptThatCannotBeReadIsRefused) {
  std::filesystem::create_directory(dir_ / "folder");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  Write("private.vork", "= VORKON()\n");
  ASSERT_EQ(chmod((dir_ / "private.vork").c_str(), 0600), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  std::string whyNot;
  const std::string nobody = vork_test::VorkAsNobody(&whyNot);
  const struct {
    bool asNobody;
    const char *script, *reason;
  } cases[] = {
      {false, "folder", "is a directory"},
      {false, "fifo", "is a FIFO, not a regular file"},
      {false, "/dev/zero", "is a device, not a regular file"},
      {false, "missing.vork", "No such file or directory"},
      {false, "-", "standard input is the terminal the editor reads"},
      {true, "private.vork", "Permission denied"},
  };
  for (const auto &c : cases) {
    if (c.asNobody && nobody.empty()) continue;  // whyNot says why
    const vork_test::CommandOutcome o =
        RunShell((c.asNobody ? nobody : std::string("\"$VORK\"")) + " edit --startup " + c.script + " A.PRG");
    EXPECT_EQ(o.status, 2) << c.script;
    EXPECT_EQ(o.err, std::string("vork edit: cannot read the start-up script '") + c.script + "': " + c.reason + "\n");
  }
  // A script that can be read gets as far as the terminal, which is not one here.
  Write("start.vork", "= VORKON()\n");
  const vork_test::CommandOutcome o = RunVork("edit", "--startup start.vork A.PRG </dev/null");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "vork edit: standard input and output must be a terminal\n");
}

}  // namespace
