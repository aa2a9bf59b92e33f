// Loading the abbreviation file with VORKCALL 2, and what a lookup finds in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "abbrev_fixture.h"
#include "library_state.h"

using namespace vorkdemo;

namespace abbrev_test {
namespace {

class AbbreviationFile : public AbbrevFixture {
 protected:
  // Loads the bytes as T.EXP with expansion on Space; gives command 2's result.
  std::string LoadBytes(const std::string &bytes) {
    WriteFile("T.EXP", bytes);
    // Set before the load, so the tests also see whether the load itself leaves the setting alone.
    VorkCall(13, true);
    return VorkCall(2, "T.EXP").text;
  }
  bool Loaded() { return gLibrary.abbrev.tableHandle != 0; }
  // Without a value, command 13 reports the setting.
  bool ExpandOnSpace() { return VorkCall(13).logical; }
};

TEST_F(AbbreviationFile, LoadsAFileOfUpTo65535Bytes) {
  std::string entry = "~BIG big";
  // The entry has 8 bytes and the end mark 1, so 65526 filler bytes bring the file to exactly
  // 65535, with the entry at its far end. The filler holds no tilde and counts as preamble.
  std::string file(65535 - entry.size() - 1, 'x');
  file += entry + "~";
  EXPECT_EQ(LoadBytes(file), "T.EXP");
  EXPECT_EQ(gLibrary.abbrev.tableSize, 65535);
  // Rounding down to 16 and adding 16 would give 65536 here; the expected block stops at 65535.
  EXPECT_EQ(memory().SizeOf(gLibrary.abbrev.tableHandle), 65535);
  TypeInto("", "big ");
  // Without an expansion the typed Space would still be there.
  EXPECT_EQ(Text(), "big");
}

TEST_F(AbbreviationFile, AllocatesTheSizeRoundedDownTo16Plus16) {
  LoadBytes(std::string(40, 'x'));
  // 40 rounds down to 32, and 16 more make 48.
  EXPECT_EQ(memory().SizeOf(gLibrary.abbrev.tableHandle), 48);
}

TEST_F(AbbreviationFile, EveryFailedLoadLeavesNoTableNoNameAndNoExpandOnSpace) {
  const std::string good = "~IFE IF~";
  struct Case {
    const char *what;
    std::optional<std::string> file;  // none: no file
    int16_t faultOperation;           // 0: none
    int32_t faultAnswer;
    bool noMemory;
  } cases[] = {
      {"empty", "", 0, 0, false},
      {"65536 bytes", std::string(65536, '~'), 0, 0, false},
      {"missing", std::nullopt, 0, 0, false},
      {"unreadable", good, kFileOpOpen, kFileFaultFail, false},
      {"seek fails", good, kFileOpSeek, kFileFaultFail, false},
      {"short read", good, kFileOpRead, 3, false},
      {"read fails", good, kFileOpRead, kFileFaultFail, false},
      {"no memory", good, 0, 0, true},
  };
  for (const Case &c : cases) {
    // A good table is loaded first in each round, so the checks show that the failed load removed
    // it and did not merely fail to add one.
    WriteFile("OK.EXP", good);
    ASSERT_EQ(VorkCall(2, "OK.EXP").text, "OK.EXP");
    VorkCall(13, true);
    // The file of the round before must go, or the missing case would find it.
    std::filesystem::remove("T.EXP");
    if (c.file) WriteFile("T.EXP", *c.file);
    // In the short read case the answer is 3, fewer than the 8 bytes of the good file.
    if (c.faultOperation != 0) machine().AddFileFault({1, c.faultOperation, c.faultAnswer});
    if (c.noMemory) memory().FailRequest(1);
    EXPECT_EQ(VorkCall(2, "T.EXP").text, "") << c.what;
    EXPECT_FALSE(Loaded()) << c.what;
    EXPECT_FALSE(ExpandOnSpace()) << c.what;
    EXPECT_EQ(BlocksAdded(), 0u) << c.what;
    // Both kinds of fault are cleared, or they could hit the load of OK.EXP in the next round.
    machine().ClearFileFaults();
    memory().FailRequest(0);
  }
  TypeInto("", "ife{CTRL+T}");
  EXPECT_EQ(Text(), "ife");
}

TEST_F(AbbreviationFile, SecondLoadReplacesTheFirst) {
  LoadBytes("~IFE one~");
  WriteFile("B.EXP", "~IFE two~");
  EXPECT_EQ(VorkCall(2, "B.EXP").text, "B.EXP");
  // One block and not two: the first table was freed when the second replaced it.
  EXPECT_EQ(BlocksAdded(), 1u);
  TypeInto("", "ife{CTRL+T}");
  EXPECT_EQ(Text(), "two");
}

TEST_F(AbbreviationFile, EmptyNameKeepsTheTableForCtrlT) {
  LoadBytes("~IFE one~");
  EXPECT_EQ(VorkCall(2, "").text, "");
  EXPECT_FALSE(ExpandOnSpace());
  // The Space stays plain text because expansion on Space is off; once it is deleted, Ctrl+T still
  // finds the entry.
  TypeInto("", "ife {BACKSPACE}{CTRL+T}");
  EXPECT_EQ(Text(), "one");
}

TEST_F(AbbreviationFile, SwitchingOffFreesTheTable) {
  LoadBytes("~IFE one~");
  SwitchOff();
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(memory().LiveCount(), 0u);
}

// The Space tells the outcomes apart: a miss keeps it after the typed word, while a hit replaces
// the word and drops it.
struct LookupCase {
  const char *what;
  std::string file;
  std::string typed;
  std::string text;  // after typing and Space
};

// The entry without an end mark is a case between hit and miss: the word stays but the Space is
// gone. The binary case passes explicit lengths because its strings contain zero bytes, which
// would otherwise end them early.
TEST_F(AbbreviationFile, LookupFindsTheFirstUpperCaseEntryAfterThePreamble) {
  const LookupCase cases[] = {
      {"lower-case entry", "~ife lower~", "ife", "ife "},
      {"typed in any case", "~IFE upper~", "iFe", "upper"},
      {"first of two", "~IFE first~IFE second~", "ife", "first"},
      {"no end mark", "~IFF iff~IFE no end", "ife", "ife"},
      {"line break for space", "~IFE\r\nbroken~", "ife", "ife "},
      {"preamble", "IFE preamble\r\n~IFF iff~", "ife", "ife "},
      {"preamble only", "IFE no tilde here", "ife", "ife "},
      {"five letters", "~IFELS five~", "ife", "ife "},
      {"five typed", "~IFEL four~", "ifels", "ifels "},
      {"two letters", "~IF two~", "if", "if "},
      {"characters above 0x40", "~A_[ odd~", "a_[", "odd"},
      {"binary", std::string("\x00\x7E\xFF\x10~IFE \x00\x01\xFB~", 14), "ife", std::string("\x00\x01 ", 3)},
  };
  for (const LookupCase &c : cases) {
    LoadBytes(c.file);
    TypeInto("", c.typed + " ");
    EXPECT_EQ(Text(), c.text) << c.what;
    // Holds after hits and misses alike: a lookup must not leave the table locked.
    EXPECT_FALSE(TableLocked()) << c.what;
    host().CloseWindow(Window().handle());
  }
}

}  // namespace
}  // namespace abbrev_test
