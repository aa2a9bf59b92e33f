// The users' file routine as both systems meet it: whole reads, the refusals,
// another program's change, a read-only file, new files that never replace.
// The faults only POSIX makes are in user_file_posix_test.cc.
#include "sim/user_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "os/file_info.h"
#include "unit/files/user_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using sim::Fault;

using vork_test::Leftovers;
using UserFileTest = vork_test::UserFileFixture;

// ---- reading ------------------------------------------------------------------

TEST_F(UserFileTest, ReadsARegularFileWholeWithItsStamp) {
  // The explicit length 6 keeps the NUL: built from a plain C string, the text would stop after B.
  // With the x's the file is 200006 bytes, so a read that stopped at a NUL, translated CR LF or
  // gave back one short piece would differ.
  const std::string bytes = std::string("A\r\nB\0C", 6) + std::string(200000, 'x');
  Put(Path("A.PRG"), bytes);
  const sim::ReadResult r = sim::ReadUserFile(Path("A.PRG"));
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(r.bytes, bytes);
  EXPECT_TRUE(r.stamp.exists);
  EXPECT_EQ(r.stamp.size, static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(r.stamp, sim::StampOf(Path("A.PRG")));
}

TEST_F(UserFileTest, WhatCannotBeReadWholeIsRefused) {
  fs::create_directory(Path("DIR"));
  Put(Path("BIG"), std::string(100, 'x'));
  // Each row gives path, size limit, fault and reason. SIZE_MAX keeps the limit out of the first
  // three; BIG has 100 bytes against 99, so one byte too many is enough for a refusal.
  vork_test::ExpectRefusedReads({
      {Path("NONE.PRG"), SIZE_MAX, Fault::Missing, "No such file or directory"},
      {Path("DIR"), SIZE_MAX, Fault::NotRegular, "is a directory"},
      {Path("NONE/A.PRG"), SIZE_MAX, Fault::Missing, "No such file or directory"},
      {Path("BIG"), 99, Fault::TooLarge, "it is too large (100 bytes, the most is 99 bytes)"},
  });
}

// ---- replacing ------------------------------------------------------------------

TEST_F(UserFileTest, ANameAsLongAsTheFolderAllows) {
  // 250 letters and the 4 of .PRG make 254 characters, one below the 255 that common file systems
  // allow. A working name made by adding a longer suffix to this one would not fit.
  const std::string name = Path(std::string(250, 'L') + ".PRG");
  Put(name, "old");
  const sim::WriteResult r = sim::ReplaceUserFile(name, "new");
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(Get(name), "new");
  EXPECT_TRUE(Leftovers(dir_).empty());
}

TEST_F(UserFileTest, RefusesWhatCannotBeReplacedSafely) {
  Put(Path("A.PRG"), "one\r\n");
  // The second name raises the link count to 2. Putting a new file under one name would leave the
  // other with the old text.
  fs::create_hard_link(Path("A.PRG"), Path("B.PRG"));
  fs::create_directory(Path("DIR"));
  struct Case {
    std::string name;
    Fault fault;
    std::string reason;
  } cases[] = {
      {Path("A.PRG"), Fault::HardLinks, "it has 2 hard links, and saving would split them"},
      {Path("DIR"), Fault::NotRegular, "is a directory"},
      {Path("NONE/A.PRG"), Fault::System, "No such file or directory"},
  };
  for (const Case &c : cases) {
    const sim::WriteResult r = sim::ReplaceUserFile(c.name, "new");
    EXPECT_EQ(r.fault, c.fault) << c.name;
    EXPECT_EQ(r.reason, c.reason) << c.name;
  }
  EXPECT_EQ(Get(Path("A.PRG")), "one\r\n");
  // B.PRG still counting 2 links shows that both names share one file after the refusals.
  os::FileInfo other;
  ASSERT_TRUE(os::Examine(Path("B.PRG"), other));
  EXPECT_EQ(other.links, 2u);  // fs::hard_link_count gives 1 on Windows
  EXPECT_TRUE(Leftovers(dir_).empty());
}

// Read-only as version control leaves a file not checked out: refused, and
// saved only when the user says so, staying read-only.
TEST_F(UserFileTest, AReadOnlyFileIsReplacedOnlyWhenTold) {
  Put(Path("A.PRG"), "locked\r\n");
  // fs::permissions replaces the whole mode by default, so naming only the read bits drops the
  // write bits.
  fs::permissions(Path("A.PRG"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(sim::IsReadOnly(Path("A.PRG")));
  const sim::WriteResult refused = sim::ReplaceUserFile(Path("A.PRG"), "new\r\n");
  EXPECT_EQ(refused.fault, Fault::ReadOnly);
  EXPECT_EQ(refused.reason, "it is read-only");
  EXPECT_EQ(Get(Path("A.PRG")), "locked\r\n");

  sim::ReplaceOptions options;
  options.overReadOnly = true;
  const sim::WriteResult r = sim::ReplaceUserFile(Path("A.PRG"), "new\r\n", options);
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(Get(Path("A.PRG")), "new\r\n");
  // The new file must take over the read-only state, and the returned stamp must describe the file
  // after that, or the next save would take this one for a foreign change.
  EXPECT_TRUE(sim::IsReadOnly(Path("A.PRG")));
  EXPECT_EQ(r.stamp, sim::StampOf(Path("A.PRG")));
  EXPECT_TRUE(Leftovers(dir_).empty());
}

TEST_F(UserFileTest, AChangeByAnotherProgramIsNeverOverwritten) {
  Put(Path("A.PRG"), "mine\r\n");
  const sim::ReadResult read = sim::ReadUserFile(Path("A.PRG"));
  ASSERT_TRUE(read.ok());
  // The temporary stream closes at the end of the statement, so the file has grown from 6 to 14
  // bytes before the replace looks at it.
  std::ofstream(Path("A.PRG"), std::ios::binary | std::ios::app) << "theirs\r\n";
  sim::ReplaceOptions options;
  // The options hold only a pointer, so the stamp must outlive the calls that use it.
  options.expected = &read.stamp;

  sim::WriteResult r = sim::ReplaceUserFile(Path("A.PRG"), "saved\r\n", options);
  EXPECT_EQ(r.fault, Fault::Changed);
  EXPECT_EQ(r.reason, "another program changed it since it was read");
  EXPECT_TRUE(r.keptAt.empty());
  EXPECT_TRUE(Leftovers(dir_).empty());

  // The save is refused just the same, but the new text goes to a file of its own, named in
  // keptAt.
  options.keepNewTextWhenChanged = true;
  r = sim::ReplaceUserFile(Path("A.PRG"), "saved\r\n", options);
  EXPECT_EQ(r.fault, Fault::Changed);
  ASSERT_FALSE(r.keptAt.empty());
  EXPECT_EQ(Get(r.keptAt), "saved\r\n");
  EXPECT_EQ(Get(Path("A.PRG")), "mine\r\ntheirs\r\n");

  // A file that appeared where none was read.
  const sim::FileStamp none;
  // A default stamp says that no file was there. Leaving expected null is different: then the
  // caller claims nothing about the earlier state.
  options.expected = &none;
  options.keepNewTextWhenChanged = false;
  EXPECT_EQ(sim::ReplaceUserFile(Path("A.PRG"), "saved", options).fault, Fault::Changed);
  EXPECT_EQ(Get(Path("A.PRG")), "mine\r\ntheirs\r\n");

  // The same size written in place, the modification time put back (as
  // cp -p, touch -r and rsync -t do): the change time still tells.
  const sim::ReadResult again = sim::ReadUserFile(Path("A.PRG"));
  ASSERT_TRUE(again.ok());
  const fs::file_time_type modified = fs::last_write_time(Path("A.PRG"));
  // File times step with the system's coarse clock: let it move on first.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Adding ios::in opens the file without truncating it, so MINE overwrites the first 4 bytes and
  // the size stays 14.
  std::ofstream(Path("A.PRG"), std::ios::binary | std::ios::in) << "MINE";
  // Size and modification time now both equal the stamp's, so a check of just those two would let
  // the save through.
  fs::last_write_time(Path("A.PRG"), modified);
  options.expected = &again.stamp;
  EXPECT_EQ(sim::ReplaceUserFile(Path("A.PRG"), "saved", options).fault, Fault::Changed);
  EXPECT_EQ(Get(Path("A.PRG")), "MINE\r\ntheirs\r\n");
}

// The change lands while the new text is being written (after the first check).
TEST_F(UserFileTest, AChangeDuringTheWriteIsSeenBeforeTheRename) {
  Put(Path("A.PRG"), "mine\r\n");
  struct Source {
    std::string path;
    int calls = 0;
    // A source hands out pieces until it returns 0. calls++ yields 0 the first time, so the text
    // goes out once and the second call ends it.
    static size_t Next(void *context, const char **piece) {
      auto *self = static_cast<Source *>(context);
      if (self->calls++) return 0;
      // The caller passes no expected stamp, so the routine must compare with the state it found
      // itself before asking for text.
      std::ofstream(self->path, std::ios::binary | std::ios::app) << "theirs\r\n";
      *piece = "saved\r\n";
      // 5 letters, CR and LF. The literal has static storage, so the pointer stays valid after the
      // return.
      return 7;
    }
  } source{Path("A.PRG")};
  const sim::WriteResult r = sim::ReplaceUserFile(Path("A.PRG"), sim::ByteSource{Source::Next, &source});
  EXPECT_EQ(r.fault, Fault::Changed);
  EXPECT_EQ(Get(Path("A.PRG")), "mine\r\ntheirs\r\n");
  EXPECT_TRUE(Leftovers(dir_).empty());
}

// ---- new files ----------------------------------------------------------------------

TEST_F(UserFileTest, ANewFileNeverReplacesOne) {
  Put(Path("A.SAV"), "the user's own\r\n");
  EXPECT_EQ(sim::CreateNewUserFile(Path("A.SAV"), "copy").reason, "File exists");
  EXPECT_EQ(Get(Path("A.SAV")), "the user's own\r\n");
  const sim::WriteResult r = sim::CreateNewUserFile(Path("A.SA2"), "copy");
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(Get(Path("A.SA2")), "copy");
  EXPECT_EQ(r.stamp, sim::StampOf(Path("A.SA2")));
  EXPECT_TRUE(Leftovers(dir_).empty());
}

}  // namespace
