// The PC services: real files through the host's fault seam, the keyboard and
// the DOS module started as a program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "machine/file_services.h"
#include "machine/pc_services.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

// Each TEST_P on this fixture runs once per binding, through VORK_BOTH_BINDINGS below.
class MachineServices : public Foundation {};

TEST_P(MachineServices, FilesRoundTrip) {
  const FileHandle out = FileCreate("T.TXT");
  ASSERT_NE(out, kNoFile);
  EXPECT_EQ(FileWrite(out, "hello", 5), 5);
  FileClose(out);
  const FileHandle in = FileOpenRead("T.TXT");
  ASSERT_NE(in, kNoFile);
  // A seek returns the new position, so seeking to the end also proves that five bytes reached the
  // file.
  EXPECT_EQ(FileSeek(in, 0, SeekFrom::End), 5);
  EXPECT_EQ(FileSeek(in, 1, SeekFrom::Start), 1);
  char buffer[8] = {};
  // From offset 1 four of the five bytes remain, so a request for 8 returns 4. The zeroed buffer
  // supplies the terminator EXPECT_STREQ needs.
  EXPECT_EQ(FileRead(in, buffer, 8), 4);
  EXPECT_STREQ(buffer, "ello");
  FileClose(in);
  EXPECT_TRUE(FileDelete("T.TXT"));
  EXPECT_FALSE(FileExists("T.TXT"));
  EXPECT_EQ(FileOpenRead("T.TXT"), kNoFile);
  EXPECT_FALSE(FileDelete("T.TXT"));
}

TEST_P(MachineServices, FaultSeamFailsOrCutsEachOperation) {
  WriteFile("T.TXT", "0123456789");
  // This fault is used up by one open: the first attempt fails and the same call right after it
  // succeeds.
  machine().AddFileFault({1, kFileOpOpen, kFileFaultFail});
  EXPECT_EQ(FileOpenRead("T.TXT"), kNoFile);
  const FileHandle in = FileOpenRead("T.TXT");
  ASSERT_NE(in, kNoFile);
  // A count in place of kFileFaultFail cuts the transfer instead of failing it: 3 of the 10 bytes
  // arrive.
  machine().AddFileFault({1, kFileOpRead, 3});
  char buffer[10];
  EXPECT_EQ(FileRead(in, buffer, 10), 3);  // a short read
  machine().AddFileFault({1, kFileOpSeek, kFileFaultFail});
  EXPECT_EQ(FileSeek(in, 0, SeekFrom::Start), -1);
  FileClose(in);

  const FileHandle out = FileCreate("U.TXT");
  machine().AddFileFault({1, kFileOpWrite, 2});
  EXPECT_EQ(FileWrite(out, "abcd", 4), 2);
  machine().AddFileFault({1, kFileOpWrite, kFileFaultFail});
  EXPECT_EQ(FileWrite(out, "abcd", 4), -1);
  FileClose(out);
  // The cut write left two bytes and the failed one added none, so exactly "ab" is stored.
  EXPECT_EQ(ReadFile("U.TXT"), "ab");
  machine().AddFileFault({1, kFileOpCreate, kFileFaultFail});
  EXPECT_EQ(FileCreate("V.TXT"), kNoFile);
  machine().AddFileFault({1, kFileOpDelete, kFileFaultFail});
  EXPECT_FALSE(FileDelete("U.TXT"));
  EXPECT_TRUE(FileExists("U.TXT"));
}

TEST_P(MachineServices, EscPollTakesOnlyEsc) {
  host().QueueKey('a');
  // A key other than Esc is refused and stays queued for its real reader. ClearKeys then removes
  // it, or the count of 0 below could not hold.
  EXPECT_FALSE(TakeWaitingEscape());
  EXPECT_EQ(host().queuedKeyCount(), 1u);
  host().ClearKeys();
  host().QueueKey(0x1B);
  EXPECT_TRUE(TakeWaitingEscape());
  EXPECT_EQ(host().queuedKeyCount(), 0u);
  EXPECT_FALSE(TakeWaitingEscape());
}

TEST_P(MachineServices, CapsLockAndClock) {
  machine().SetCapsLock(true);
  EXPECT_TRUE(CapsLockOn());
  machine().SetCapsLock(false);
  EXPECT_FALSE(CapsLockOn());
  machine().SetLocalTime({2026, 12, 22, 1, 2, 3, 4});
  const LocalDateTime now = ReadLocalDateTime();
  EXPECT_EQ(now.year, 2026);
  EXPECT_EQ(now.minute, 2);
}

VORK_BOTH_BINDINGS(MachineServices);

TEST(Deliverables, StartedAsAProgramTheySayTheyNeedTheirHost) {
  const std::pair<const char *, const char *> cases[] = {
      {"vorkdemo-dos.so", "FoxPro Library must be loaded by FoxPro\n"},
      {"vorkdemo-win.so", "VORKDEMO is a FoxPro for Windows library and must be loaded by FoxPro\n"},
  };
  for (const auto &[module, message] : cases) {
    // Standard error is folded into the pipe, so the message is found whichever stream carries it.
    const std::string command = std::string(VORK_BIN_DIR) + "/" + module + " 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> chunk;
    while (fgets(chunk.data(), chunk.size(), pipe) != nullptr) output += chunk.data();
    // pclose waits for the program and hands back its wait status. WEXITSTATUS means something
    // only after a normal exit, hence the WIFEXITED assertion first: a death by signal ends the
    // test there.
    const int status = pclose(pipe);
    EXPECT_EQ(output, message);
    ASSERT_TRUE(WIFEXITED(status)) << module;
    EXPECT_NE(WEXITSTATUS(status), 0) << module;
  }
}

}  // namespace
}  // namespace vork_test
