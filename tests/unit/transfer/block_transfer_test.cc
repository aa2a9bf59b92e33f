// Block transfers between a window and the transfer file, as the requests of
// VORKCALL 24 and 25 carry them out at the next activation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editing/block_transfer.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

// The tests pass these numbers as the first argument of Vorkcall. Call 23 only stores the file
// name; 24 and 25 only leave a request behind, which the next window activation carries out, so a
// test that stops after the call sees no transfer yet. The outcome is then read from the library's
// settings.
enum : int32_t { kCallTransferName = 23, kCallReadRequest = 24, kCallWriteRequest = 25 };
// The largest piece expected in one file read or write. The size tables below sit just under, on
// and just over its multiples, where the number of pieces changes.
constexpr uint32_t kPiece = 16384;

class BlockTransfer : public Foundation {
 protected:
  void SetUp() override {
    Foundation::SetUp();
    SwitchOn();
  }
  uint16_t Result() const { return gLibrary.settings.transferResult; }
  void Name(const std::string &name) { Vorkcall({I(kCallTransferName), C(name)}); }
  // Places the write request and activates w, which carries it out.
  void WriteOnActivation(WindowHandle w) {
    Vorkcall({I(kCallWriteRequest)});
    host().ActivateWindow(w);
  }
  // With deleteAfter false the second argument is left out rather than passed as false, so this
  // also covers the one-argument form of the call.
  void ReadOnActivation(WindowHandle w, bool deleteAfter) {
    if (deleteAfter) {
      Vorkcall({I(kCallReadRequest), L(true)});
    } else {
      Vorkcall({I(kCallReadRequest)});
    }
    host().ActivateWindow(w);
  }
  // Gives the logged sizes of one kind of operation in order. The log is not reset between rounds,
  // so callers note the count beforehand and compare only what comes after it.
  std::vector<int32_t> Requested(int16_t operation) {
    std::vector<int32_t> sizes;
    for (const sim::FileOperationRecord &op : machine().fileOperations()) {
      if (op.operation == operation) sizes.push_back(op.requested);
    }
    return sizes;
  }
};

TEST_P(BlockTransfer, WriteRequestWritesTheSelectionAtTheNextActivation) {
  Name("OUT.TXT");
  const WindowHandle w = OpenWindow("A.PRG", "one\r\ntwo\r\nthree\r\n");
  Select({1, 0}, {2, 2});
  WriteOnActivation(w);
  EXPECT_EQ(Result(), kTransferDone);
  EXPECT_EQ(ReadFile("OUT.TXT"), "two\r\nth");
  // The flag must be down again, or the next activation would write a second time.
  EXPECT_FALSE(TestFlag(kWriteBlockRequest));
  EXPECT_EQ(gLibrary.host.env.selStart, gLibrary.host.env.selEnd) << "start advanced past what was written";
}

TEST_P(BlockTransfer, WriteRequestPlacedWithNoWindowWaitsForOne) {
  Name("OUT.TXT");
  Vorkcall({I(kCallWriteRequest)});
  EXPECT_FALSE(FileExists("OUT.TXT"));
  // Opening a window is an activation too, so it uses up the waiting request even though there is
  // nothing to write.
  OpenWindow("A.PRG", "abc\r\n");
  EXPECT_EQ(Result(), kTransferNothing) << "a fresh window has no selection";
  EXPECT_FALSE(TestFlag(kWriteBlockRequest));
}

TEST_P(BlockTransfer, PiecesOfTheSelection) {
  struct Case {
    uint32_t length;
    std::vector<int32_t> writes;
  };
  const Case cases[] = {
      {kPiece - 1, {kPiece - 1}},
      {kPiece, {kPiece}},  // the empty piece after it writes nothing
      {kPiece + 1, {kPiece, 1}},
      {3 * kPiece + 7, {kPiece, kPiece, kPiece, 7}},
  };
  for (const Case &c : cases) {
    std::string text;
    // The alphabet does not divide a piece evenly: 16384 % 26 is 4, so the second piece starts
    // with 'e'. Pieces swapped or written twice would therefore show in the file's content.
    for (uint32_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    Name("BIG.TXT");
    const WindowHandle w = OpenWindow("BIG.PRG", text);
    Window(w).Select(0, c.length);
    const size_t before = Requested(kFileOpWrite).size();
    WriteOnActivation(w);
    const std::vector<int32_t> all = Requested(kFileOpWrite);
    EXPECT_EQ(std::vector<int32_t>(all.begin() + static_cast<long>(before), all.end()), c.writes) << c.length;
    EXPECT_EQ(ReadFile("BIG.TXT"), text) << c.length;
    host().CloseWindow(w);
  }
}

TEST_P(BlockTransfer, WriteFailuresLeaveTheirCode) {
  Name("OUT.TXT");
  const WindowHandle w = OpenWindow("A.PRG", std::string(kPiece + 10, 'x'));
  Window(w).Select(0, kPiece + 10);

  // The first memory request fails and no file appears, which fixes the order: memory is obtained
  // before the file is created. The other way round, an empty OUT.TXT would be left behind.
  memory().FailRequest(1);
  WriteOnActivation(w);
  EXPECT_EQ(Result(), kTransferNoMemory);
  EXPECT_FALSE(FileExists("OUT.TXT"));

  machine().AddFileFault({1, kFileOpCreate, kFileFaultFail});
  // Each attempt selects afresh, since a write moves the selection's start and the next attempt
  // must not depend on how far the last one came.
  Window(w).Select(0, kPiece + 10);
  WriteOnActivation(w);
  EXPECT_EQ(Result(), kTransferNoFile);

  // The second piece is cut short: the file keeps the first one and part of it.
  machine().AddFileFault({2, kFileOpWrite, 4});
  Window(w).Select(0, kPiece + 10);
  WriteOnActivation(w);
  EXPECT_EQ(Result(), kTransferShort);
  EXPECT_EQ(ReadFile("OUT.TXT").size(), kPiece + 4);

  // Here the create fails by itself, without a fault rule. One selected character is enough to get
  // past the case of nothing to write.
  Name("no-such-dir/OUT.TXT");
  Window(w).Select(0, 1);
  WriteOnActivation(w);
  EXPECT_EQ(Result(), kTransferNoFile);
  EXPECT_EQ(memory().LiveCount(), 0u + gLibrary.editing.scraps.size()) << "only the scraps' blocks live on";
}

TEST_P(BlockTransfer, ReadRequestInsertsAtTheCursorAndShowsItsEnd) {
  WriteFile("IN.TXT", "XY\r\n");
  Name("IN.TXT");
  const WindowHandle w = OpenWindow("A.PRG", "one\r\ntwo\r\n");
  // Offset 6, behind the 't' of "two". The four bytes read go in there, which puts the cursor and
  // the saved position at 10.
  SetCursor({1, 1});
  ReadOnActivation(w, false);
  EXPECT_EQ(Result(), kTransferDone);
  EXPECT_EQ(Text(), "one\r\ntXY\r\nwo\r\n");
  EXPECT_EQ(Cursor(), 10u);
  EXPECT_EQ(gLibrary.host.savedPos, 10u);
  EXPECT_TRUE(FileExists("IN.TXT"));
  EXPECT_FALSE(TestFlag(kReadFileRequest));
}

TEST_P(BlockTransfer, DeleteAfterReadPutsTheTextBelowTheCursorLineAndDeletesTheFile) {
  WriteFile("IN.TXT", "XY\r\n");
  Name("IN.TXT");
  const WindowHandle w = OpenWindow("A.PRG", "one\r\ntwo\r\n");
  // The cursor is inside "one", yet the text lands at offset 5, before "two": asking for deletion
  // also changes where the text is inserted.
  SetCursor({0, 2});
  ReadOnActivation(w, true);
  EXPECT_EQ(Text(), "one\r\nXY\r\ntwo\r\n");
  EXPECT_FALSE(FileExists("IN.TXT"));
  EXPECT_FALSE(TestFlag(kDeleteAfterRead));
}

TEST_P(BlockTransfer, ReadingAnEmptyFileInsertsNothing) {
  WriteFile("EMPTY.TXT", "");
  Name("EMPTY.TXT");
  const WindowHandle w = OpenWindow("A.PRG", "one\r\n");
  SetCursor({0, 2});
  ReadOnActivation(w, false);
  // An empty file counts as a completed read, unlike an empty selection, which gives
  // kTransferNothing when written. The window must not become modified by it.
  EXPECT_EQ(Result(), kTransferDone);
  EXPECT_EQ(Text(), "one\r\n");
  EXPECT_EQ(Cursor(), 2u);
  EXPECT_EQ(Window(w).modified(), 0);
  EXPECT_FALSE(TestFlag(kReadFileRequest));
}

TEST_P(BlockTransfer, ReadsFilesOf64KAndMoreWhole) {
  std::string bytes;
  // Numbered lines make a lost, repeated or misplaced piece visible. The total passes 65535, so a
  // length kept in 16 bits would wrap.
  for (int i = 0; bytes.size() < 70000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  WriteFile("BIG.TXT", bytes);
  Name("BIG.TXT");
  const WindowHandle w = OpenWindow("A.PRG", "");
  ReadOnActivation(w, true);
  EXPECT_EQ(Result(), kTransferDone);
  EXPECT_EQ(Text(), bytes);
  EXPECT_FALSE(FileExists("BIG.TXT"));
}

TEST_P(BlockTransfer, ReadsTheFileInPieces) {
  struct Case {
    uint32_t size;
    std::vector<int32_t> reads;
  };
  // The sizes logged follow what is left of the file, capped at one piece, and a size below a full
  // piece ends the reading. A file of exactly 16384 bytes therefore shows a second read of 0,
  // while a write of that length has no second entry.
  const Case cases[] = {
      {kPiece - 1, {kPiece - 1}},
      {kPiece, {kPiece, 0}},
      {2 * kPiece + 5, {kPiece, kPiece, 5}},
  };
  for (const Case &c : cases) {
    const std::string bytes(c.size, 'r');
    WriteFile("IN.TXT", bytes);
    Name("IN.TXT");
    const WindowHandle w = OpenWindow("A.PRG", "");
    const size_t before = Requested(kFileOpRead).size();
    ReadOnActivation(w, false);
    const std::vector<int32_t> all = Requested(kFileOpRead);
    EXPECT_EQ(std::vector<int32_t>(all.begin() + static_cast<long>(before), all.end()), c.reads) << c.size;
    EXPECT_EQ(Text(w), bytes) << c.size;
    host().CloseWindow(w);
  }
}

// The file stays whenever its content has not fully reached the window.
TEST_P(BlockTransfer, AFailedReadNeverDeletesTheFile) {
  const std::string bytes(kPiece + 100, 'q');
  struct Case {
    const char *what;
    sim::FileFaultRule fault;
    bool noMemory;
    uint16_t result;
    size_t inserted;
  };
  // The content needs two reads, of 16384 and 100 bytes. When the second yields only 50, the first
  // piece stays in the window and the 50 bytes are dropped, so inserted is kPiece and not kPiece +
  // 50.
  const Case cases[] = {
      {"short second piece", {2, kFileOpRead, 50}, false, kTransferShort, kPiece},
      {"failed first read", {1, kFileOpRead, kFileFaultFail}, false, kTransferShort, 0},
      {"no memory", {}, true, kTransferNoMemory, 0},
      {"not opened", {1, kFileOpOpen, kFileFaultFail}, false, kTransferNoFile, 0},
  };
  for (const Case &c : cases) {
    WriteFile("IN.TXT", bytes);
    Name("IN.TXT");
    const WindowHandle w = OpenWindow("A.PRG", "");
    if (c.noMemory) {
      memory().FailRequest(1);
    } else {
      machine().AddFileFault(c.fault);
    }
    ReadOnActivation(w, true);
    EXPECT_EQ(Result(), c.result) << c.what;
    EXPECT_EQ(Text(w).size(), c.inserted) << c.what;
    EXPECT_TRUE(FileExists("IN.TXT")) << c.what;
    // Both flags go down after a failure too; otherwise a later activation would try again and
    // might delete the file then.
    EXPECT_FALSE(TestFlag(kDeleteAfterRead)) << c.what;
    EXPECT_FALSE(TestFlag(kReadFileRequest)) << c.what;
    // A rule that had not fired would otherwise strike in the next round.
    machine().ClearFileFaults();
    host().CloseWindow(w);
  }
}

TEST_P(BlockTransfer, ADirectoryOrAMissingFileIsNotRead) {
  std::filesystem::create_directory("DIR.TXT");
  for (const char *name : {"DIR.TXT", "MISSING.TXT"}) {
    Name(name);
    const WindowHandle w = OpenWindow("A.PRG", "keep\r\n");
    ReadOnActivation(w, true);
    // Only success is ruled out, so the two names may fail with different codes.
    EXPECT_NE(Result(), kTransferDone) << name;
    EXPECT_EQ(Text(w), "keep\r\n") << name;
    host().CloseWindow(w);
  }
  EXPECT_TRUE(std::filesystem::is_directory("DIR.TXT"));
}

TEST_P(BlockTransfer, OneActivationWritesTheBlockThenReadsTheFile) {
  Name("SWAP.TXT");
  const WindowHandle w = OpenWindow("A.PRG", "abc\r\n");
  // SWAP.TXT does not exist yet, so the read can only succeed after the write. Writing also
  // collapses the selection to offset 3, where the read then inserts "abc".
  Select({0, 0}, {0, 3});
  Vorkcall({I(kCallWriteRequest)});
  Vorkcall({I(kCallReadRequest)});
  host().ActivateWindow(w);
  EXPECT_EQ(ReadFile("SWAP.TXT"), "abc");
  EXPECT_EQ(Text(), "abcabc\r\n") << "read in at the cursor, at the selection's end";
}

// TEST_P bodies run only once they are instantiated with parameters; this line does that for the
// fixture.
VORK_BOTH_BINDINGS(BlockTransfer);

}  // namespace
}  // namespace vork_test
