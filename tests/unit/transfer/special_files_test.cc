// The library's own files (abbreviation, scrap, transfer and backup files)
// named where a FIFO or a device stands: each call fails as a missing file
// does, and none waits on it. A call that would wait is caught by the alarm,
// which ends the test program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editing/block_transfer.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kStallSeconds = 60;
enum : int32_t {
  kCallLoadAbbreviations = 2,
  kCallTransferName = 23,
  kCallReadRequest = 24,
  kCallWriteRequest = 25,
  kCallScrapFileName = 26,
  kCallWriteScraps = 27,
  kCallReadScraps = 28,
};

class SpecialFiles : public Foundation {
 protected:
  void SetUp() override {
    Foundation::SetUp();
    SwitchOn();
    ASSERT_EQ(mkfifo("PIPE", 0600), 0);
    alarm(kStallSeconds);
  }
  void TearDown() override {
    alarm(0);
    EXPECT_TRUE(fs::is_fifo("PIPE")) << "the FIFO keeps its name";
    Foundation::TearDown();
  }
  uint16_t Result() const { return gLibrary.settings.transferResult; }
};

TEST_P(SpecialFiles, EveryFileCallRefusesWhatIsNoRegularFile) {
  for (const char *name : {"PIPE", "/dev/null"}) {
    const WindowHandle w = OpenWindow("A.PRG", "keep\r\n");
    Vorkcall({I(kCallTransferName), C(name)});
    Select({0, 0}, {0, 4});
    Vorkcall({I(kCallWriteRequest)});
    host().ActivateWindow(w);
    EXPECT_EQ(Result(), kTransferNoFile) << name << ": transfer write";

    Vorkcall({I(kCallReadRequest), L(true)});
    host().ActivateWindow(w);
    EXPECT_EQ(Result(), kTransferNoFile) << name << ": transfer read";
    EXPECT_EQ(Text(w), "keep\r\n") << name;

    Vorkcall({I(kCallScrapFileName), C(name)});
    EXPECT_EQ(Vorkcall({I(kCallWriteScraps)}), I(1)) << name << ": scrap write";
    EXPECT_EQ(Vorkcall({I(kCallReadScraps)}), I(1)) << name << ": scrap read";

    EXPECT_EQ(Vorkcall({I(kCallLoadAbbreviations), C(name)}).text, "") << name << ": abbreviations";
    host().CloseWindow(w);
  }
}

TEST_P(SpecialFiles, CtrlNOpensNoCopyWhereABackupIsAFifo) {
  OpenWindow("PIPE.PRG", "text\r\n");
  fs::rename("PIPE", "PIPE.BAK");
  const size_t windows = host().windows().Count();
  Type("{CTRL+N}");
  EXPECT_EQ(Result(), kTransferNoFile);
  EXPECT_EQ(host().windows().Count(), windows);
  EXPECT_TRUE(fs::is_fifo("PIPE.BAK"));
  fs::rename("PIPE.BAK", "PIPE");
}

VORK_BOTH_BINDINGS(SpecialFiles);

}  // namespace
}  // namespace vork_test
