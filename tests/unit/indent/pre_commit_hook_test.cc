// The repository's .pre-commit-hooks.yaml as the real pre-commit runs it, on
// a scratch repository, with no network: `try-repo` takes the hooks from this
// source tree and `vork` from the build.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/vork_command.h"

namespace {

using Outcome = vork_test::CommandOutcome;

class PreCommitHookTest : public vork_test::VorkCommandTest {
 protected:
  // The settings before the command hold for this one run: PATH finds the built vork first, and
  // PRE_COMMIT_HOME puts the cache beside the scratch repository instead of in the user's home.
  Outcome Hook(const std::string &id) {
    return RunShell("cd repo && PATH=\"" VORK_BIN_DIR ":$PATH\" PRE_COMMIT_HOME=\"$PWD/../.pre-commit\" "
                    "pre-commit try-repo '" VORK_SOURCE_DIR "' " + id + " --all-files");
  }
};

TEST_F(PreCommitHookTest, CheckFailsOnAFileToChangeAndInPlaceChangesIt) {
  if (RunShell("command -v pre-commit && command -v git").status != 0) GTEST_SKIP() << "pre-commit is not installed";
  ASSERT_EQ(RunShell("mkdir repo && cd repo && git init -q").status, 0);
  Write("repo/A.PRG", "IF a\r\nx\r\nENDIF\r\n");
  Write("repo/b.prg", "IF a\n\tx\nENDIF\n");
  Write("repo/c.txt", "IF a\nx\nENDIF\n");
  Write("repo/d.Spr", "IF a\nx\nENDIF\n");  // a name in any letter case
  ASSERT_EQ(RunShell("cd repo && git add .").status, 0);

  const Outcome check = Hook("vork-indent");
  EXPECT_EQ(check.status, 1) << check.out << check.err;
  EXPECT_THAT(check.out, testing::HasSubstr("\nA.PRG\n"));
  EXPECT_THAT(check.out, testing::HasSubstr("\nd.Spr\n"));
  EXPECT_THAT(check.out, testing::Not(testing::HasSubstr("b.prg\n")));
  EXPECT_EQ(Read("repo/A.PRG"), "IF a\r\nx\r\nENDIF\r\n");

  const Outcome rewrite = Hook("vork-indent-in-place");
  EXPECT_EQ(rewrite.status, 1) << "pre-commit fails when a hook changed files";
  EXPECT_THAT(rewrite.out, testing::HasSubstr("files were modified by this hook"));
  EXPECT_EQ(Read("repo/A.PRG"), "IF a\r\n\tx\r\nENDIF\r\n");
  EXPECT_EQ(Read("repo/d.Spr"), "IF a\n\tx\nENDIF\n");
  EXPECT_EQ(Read("repo/c.txt"), "IF a\nx\nENDIF\n");
}

}  // namespace
