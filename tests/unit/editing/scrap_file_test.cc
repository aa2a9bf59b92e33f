// VORKCALL 27 and 28: the scraps written to and read from the scrap file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/scrap_file.h"
#include "editing_fixture.h"
#include "library_state.h"

using namespace vorkdemo;

namespace {

using namespace editing_test;

// Runs the calls that write and read the ten scraps against simulated windows, memory and files. A
// test fills scraps through F2 and a digit, or puts a hand-built file on disk, and then compares
// the returned code with the scraps or the file left behind. The scraps themselves live in
// gLibrary; the fixture's window only supplies text to select. Faults are planted last, directly
// before the call under test, so that the preparation does not use them up.
constexpr char kDefaultName[] = "VORKDEMO.SGS";

// A scrap file: the header the lengths make (or the one given), then the bytes.
std::string FileOf(const ScrapLengths &lengths, const std::string &bytes) {
  // The check word comes from the lengths alone, so bytes that are too few for their lengths still
  // pass the header check; the tests of cut files rely on this.
  const ScrapFileHeader header = EncodeScrapFileHeader(lengths);
  return std::string(header.begin(), header.end()) + bytes;
}

// Scraps not named stay at length 0. The copy has no bound of its own, so pass at most kScrapCount
// values.
ScrapLengths LengthsOf(std::initializer_list<uint16_t> leading) {
  ScrapLengths lengths{};
  std::copy(leading.begin(), leading.end(), lengths.begin());
  return lengths;
}

class ScrapFile : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    source_ = OpenWindow("S.PRG", "");
  }

  // Stores the text in scrap n through F2 and its digit.
  void Store(int number, const std::string &text) {
    sim::EditorWindow &window = Window(source_);
    window.Select(0, window.Length());
    window.ReplaceSelection(text);
    // The replacement may have another length, so the selection is set again; F2 stores nothing
    // without one.
    window.Select(0, window.Length());
    // Scrap 10 gives 10 % 10 = 0, the digit that stands for it; scraps 1 to 9 keep their own
    // digit.
    Send(kF2, {static_cast<KeyCode>('0' + number % kScrapCount)});
  }
  std::string ScrapText(int number) {
    const Scrap &scrap = gLibrary.editing.scraps[number - 1];
    // Leaving before the handle is used lets AllScraps run while the library is switched off, when
    // there are no blocks.
    if (scrap.length == 0) return "";
    const std::string_view block = memory().Bytes(scrap.handle);
    EXPECT_LE(scrap.length, block.size()) << "scrap " << number << " claims more than its block";
    return std::string(block.substr(0, scrap.length));
  }
  std::vector<std::string> AllScraps() {
    std::vector<std::string> texts;
    for (int n = 1; n <= kScrapCount; ++n) texts.push_back(ScrapText(n));
    return texts;
  }
  int32_t Write() { return VorkCall(kCallWriteScraps).integer; }
  int32_t Read() { return VorkCall(kCallReadScraps).integer; }

  WindowHandle source_ = 0;
};

TEST_F(ScrapFile, AllEmptyGiveTwentyTwoZeroBytes) {
  EXPECT_EQ(Write(), 0);
  // Two bytes of check word and ten lengths of two bytes each.
  EXPECT_EQ(ReadFile(kDefaultName), std::string(22, '\0'));
}

TEST_F(ScrapFile, ExactBytes) {
  Store(3, "hello");
  EXPECT_EQ(Write(), 0);
  // The size is given because the literal contains zero bytes. With one scrap stored, the check
  // word equals its length, 5.
  const std::string lengths("\x05\0" "\0\0" "\0\0" "\x05\0" "\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
  EXPECT_EQ(ReadFile(kDefaultName), lengths + "hello");

  Store(10, "Z");
  Store(1, std::string(300, 'a'));
  EXPECT_EQ(Write(), 0);
  const std::string file = ReadFile(kDefaultName);
  ASSERT_EQ(file.size(), 22u + 306);
  EXPECT_EQ(file.substr(0, 8), std::string("\x32\x01" "\x2c\x01" "\0\0" "\x05\0", 8));  // 306 = 0x132, 300 = 0x12c
  // Scrap 10's length is the last header entry, at 2 + 2 * 9 = 20.
  EXPECT_EQ(file.substr(20, 2), std::string("\x01\0", 2));
  // The bytes follow scrap numbers, not the order of storing: scrap 1 was stored last and comes
  // first.
  EXPECT_EQ(file.substr(22), std::string(300, 'a') + "hello" + "Z");
}

TEST_F(ScrapFile, RoundTripAcrossASwitchOffAndOn) {
  Store(1, "one\r\n");
  Store(10, "ten");
  EXPECT_EQ(Write(), 0);
  // Switching off frees the blocks, so what Read brings back can come only from the file.
  SwitchOff();
  SwitchOn();
  EXPECT_EQ(AllScraps(), std::vector<std::string>(kScrapCount));
  EXPECT_EQ(Read(), 0);
  EXPECT_EQ(gLibrary.settings.transferResult, 0);
  std::vector<std::string> expected(kScrapCount);
  expected[0] = "one\r\n";
  expected[9] = "ten";
  EXPECT_EQ(AllScraps(), expected);
  EXPECT_EQ(memory().SizeOf(gLibrary.editing.scraps[0].handle), 16);
  Open("", "U.PRG");
  // Inserting by key shows that the blocks read are usable by the editing commands, not just by
  // ScrapText.
  Type("{ALT+0}{ALT+1}");
  EXPECT_EQ(Text(), "tenone\r\n");
}

TEST_F(ScrapFile, ScrapReadEmptyGivesUpItsLargeBlock) {
  // ScrapBlockSize(100) is 96 + 16 = 112, so the 16 expected below shows that the block shrank.
  Store(2, std::string(100, 'b'));
  WriteFile(kDefaultName, FileOf(LengthsOf({0, 0, 1}), "c"));
  EXPECT_EQ(Read(), 0);
  EXPECT_EQ(ScrapText(2), "");
  EXPECT_EQ(memory().SizeOf(gLibrary.editing.scraps[1].handle), 16);
}

TEST_F(ScrapFile, OtherNameFromCommand26) {
  VorkCall(kCallScrapFileName, "OTHER.SGS");
  Store(2, "x");
  EXPECT_EQ(Write(), 0);
  EXPECT_FALSE(FileExists(kDefaultName));
  EXPECT_EQ(ReadFile("OTHER.SGS").size(), 23u);
  // Scrap 2 must differ from the file before reading, or a Read that did nothing would pass.
  Store(2, "changed");
  EXPECT_EQ(Read(), 0);
  EXPECT_EQ(ScrapText(2), "x");
}

struct RefusedFile {
  const char *name;
  bool exists;
  std::string bytes;
  int32_t code;
};

class RefusedScrapFile : public ScrapFile, public testing::WithParamInterface<RefusedFile> {};

// Scrap 2 is filled first, so a reader that cleared or filled scraps before it had accepted the
// header would be noticed.
TEST_P(RefusedScrapFile, LeavesTheScrapsAsTheyWere) {
  const RefusedFile &c = GetParam();
  if (c.exists) WriteFile(kDefaultName, c.bytes);
  Store(2, "kept");
  EXPECT_EQ(Read(), c.code);
  std::vector<std::string> expected(kScrapCount);
  expected[1] = "kept";
  EXPECT_EQ(AllScraps(), expected);
}

std::string AlteredLengthTable() {
  std::string file = FileOf(LengthsOf({4, 0, 3}), "abcdxyz");
  // Offset 6 is the low byte of scrap 3's length. The lengths now add up to 4 + 0 + 4 = 8, while
  // the check word still says 7.
  file[6] = 4;  // scrap 3's length without its check word
  return file;
}

// Ten zero bytes are refused for their size, before any sum counts. The program text is longer
// than 22 bytes, so there only the check word can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedScrapFile,
    testing::Values(RefusedFile{"Missing", false, "", kScrapFileNotOpened},
                    RefusedFile{"Empty", true, "", kScrapFileHeaderShort},
                    RefusedFile{"TenBytes", true, std::string(10, '\0'), kScrapFileHeaderShort},
                    RefusedFile{"AlteredLengthTable", true, AlteredLengthTable(), kScrapFileBadCheckWord},
                    RefusedFile{"NotAScrapFile", true, "* A FoxPro program, not scraps\r\nRETURN\r\n",
                                kScrapFileBadCheckWord}),
    [](const testing::TestParamInfo<RefusedFile> &info) { return std::string(info.param.name); });

TEST_F(ScrapFile, CutInsideTheScrapBytes) {
  Store(4, "old");
  // The lengths promise 9 bytes and 5 are there: 3 for scrap 1, 2 of the 4 for scrap 2, none for
  // scrap 3. Scrap 4 has length 0 in the file and so loses "old".
  WriteFile(kDefaultName, FileOf(LengthsOf({3, 4, 2}), "abcde"));
  EXPECT_EQ(Read(), kScrapFileScrapShort);
  // The scraps before the cut are whole; the cut one holds what arrived.
  std::vector<std::string> expected(kScrapCount);
  expected[0] = "abc";
  expected[1] = "de";
  EXPECT_EQ(AllScraps(), expected);
}

TEST_F(ScrapFile, LengthNoBlockCanHoldIsSkipped) {
  // 65535 and 1 give a check word of 0.
  WriteFile(kDefaultName, FileOf(LengthsOf({65535, 1}), std::string(65535, 'x') + "y"));
  // 65535 is above kMaxScrapLength, so scrap 1 stays empty, but its bytes must still be passed
  // over for scrap 2 to get "y". The later success does not clear the code.
  EXPECT_EQ(Read(), kScrapFileNoMemory);
  std::vector<std::string> expected(kScrapCount);
  expected[1] = "y";
  EXPECT_EQ(AllScraps(), expected);
}

TEST_F(ScrapFile, NoMemoryForAScrapLeavesItEmptyAndReadsOnFromTheRightBytes) {
  Store(1, "old content");
  WriteFile(kDefaultName, FileOf(LengthsOf({3, 2, 0, 1}), "abcdef"));
  // The first request is for scrap 1's block. Its "abc" has to be skipped, or scrap 2 would
  // receive "ab" instead of "de"; the old content goes too.
  memory().FailRequest(1);
  EXPECT_EQ(Read(), kScrapFileNoMemory);
  std::vector<std::string> expected(kScrapCount);
  expected[1] = "de";
  expected[3] = "f";
  EXPECT_EQ(AllScraps(), expected);
}

TEST_F(ScrapFile, SkipThatFailsLeavesTheLaterScrapsEmpty) {
  WriteFile(kDefaultName, FileOf(LengthsOf({3, 2}), "abcde"));
  memory().FailRequest(1);
  // The skip over scrap 1's bytes is a seek. Once it fails the file position is wrong for all
  // later scraps, so none is filled, and the code changes from no memory to scrap short.
  machine().AddFileFault({1, kFileOpSeek, kFileFaultFail});
  EXPECT_EQ(Read(), kScrapFileScrapShort);
  EXPECT_EQ(AllScraps(), std::vector<std::string>(kScrapCount));  // never "abc" read as scrap 2
}

TEST_F(ScrapFile, LastFailureCodeRemains) {
  WriteFile(kDefaultName, FileOf(LengthsOf({3, 4}), "abcde"));
  memory().FailRequest(1);
  // Scrap 1 gets no block, then scrap 2 gets 2 of its 4 bytes; the later failure is the one
  // returned.
  EXPECT_EQ(Read(), kScrapFileScrapShort);
  std::vector<std::string> expected(kScrapCount);
  expected[1] = "de";
  EXPECT_EQ(AllScraps(), expected);
}

TEST_F(ScrapFile, NoMemoryAfterACutIsTheLastFailure) {
  WriteFile(kDefaultName, FileOf(LengthsOf({3, 4, 2}), "abcde"));
  memory().FailRequest(3);  // the block of scrap 3, after scrap 2 was cut short
  // The same two failures in reverse order: a block is requested for scrap 3 even though the file
  // has already run out.
  EXPECT_EQ(Read(), kScrapFileNoMemory);
  std::vector<std::string> expected(kScrapCount);
  expected[0] = "abc";
  expected[1] = "de";
  EXPECT_EQ(AllScraps(), expected);
}

TEST_F(ScrapFile, ReadWhileSwitchedOffFillsNothing) {
  WriteFile(kDefaultName, FileOf(LengthsOf({2}), "ab"));
  SwitchOff();
  // The file opens and its header is valid; what is lacking is a block to read into, and Read must
  // not create one.
  EXPECT_EQ(Read(), kScrapFileNoMemory);
  EXPECT_EQ(AllScraps(), std::vector<std::string>(kScrapCount));
  EXPECT_EQ(memory().LiveCount(), 0u);
}

struct FileFaultCase {
  const char *name;
  sim::FileFaultRule rule;
  int32_t code;
  size_t fileSize;  // what is left on disk
};

class FailingScrapWrite : public ScrapFile, public testing::WithParamInterface<FileFaultCase> {};

TEST_P(FailingScrapWrite, ReportsItsCode) {
  const FileFaultCase &c = GetParam();
  Store(1, "first");
  Store(2, "second");
  machine().AddFileFault(c.rule);
  EXPECT_EQ(Write(), c.code);
  EXPECT_EQ(ReadFile(kDefaultName).size(), c.fileSize);
}

// Write 1 is the header, write 2 scrap 1 and write 3 scrap 2. A number in place of kFileFaultFail
// is the count of bytes that still get through: 22 + 2 = 24. When scrap 2 fails, 22 + 5 = 27
// remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingScrapWrite,
    testing::Values(FileFaultCase{"CreateFails", {1, kFileOpCreate, kFileFaultFail}, kScrapFileNotOpened, 0},
                    FileFaultCase{"HeaderFails", {1, kFileOpWrite, kFileFaultFail}, kScrapFileHeaderShort, 0},
                    FileFaultCase{"HeaderCut", {1, kFileOpWrite, 10}, kScrapFileHeaderShort, 10},
                    FileFaultCase{"FirstScrapCut", {2, kFileOpWrite, 2}, kScrapFileScrapNotWritten, 24},
                    FileFaultCase{"SecondScrapFails", {3, kFileOpWrite, kFileFaultFail}, kScrapFileScrapNotWritten,
                                  27}),
    [](const testing::TestParamInfo<FileFaultCase> &info) { return std::string(info.param.name); });

class FailingScrapRead : public ScrapFile, public testing::WithParamInterface<FileFaultCase> {};

TEST_P(FailingScrapRead, ReportsItsCode) {
  const FileFaultCase &c = GetParam();
  WriteFile(kDefaultName, FileOf(LengthsOf({5, 6}), "firstsecond"));
  machine().AddFileFault(c.rule);
  EXPECT_EQ(Read(), c.code);
  // Whatever a scrap claims, its block holds (checked by ScrapText).
  size_t held = 0;
  for (const std::string &text : AllScraps()) held += text.size();
  // For reads, fileSize is compared with the total length of all scraps, not with the size of the
  // file.
  EXPECT_EQ(held, c.fileSize);
}

// Read 1 is the header, where 21 bytes are one too few; reads 2 and 3 are the scraps. A failed
// third read leaves the 5 bytes of "first" and an empty scrap 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingScrapRead,
    testing::Values(FileFaultCase{"OpenFails", {1, kFileOpOpen, kFileFaultFail}, kScrapFileNotOpened, 0},
                    FileFaultCase{"HeaderCut", {1, kFileOpRead, 21}, kScrapFileHeaderShort, 0},
                    FileFaultCase{"FirstScrapCut", {2, kFileOpRead, 3}, kScrapFileScrapShort, 3},
                    FileFaultCase{"SecondScrapFails", {3, kFileOpRead, kFileFaultFail}, kScrapFileScrapShort, 5}),
    [](const testing::TestParamInfo<FileFaultCase> &info) { return std::string(info.param.name); });

}  // namespace
