// The users' file routine against the faults only POSIX makes: a full tmpfs,
// a file-size limit, another user, links, a FIFO, modes, access lists,
// signals. What both systems meet is in user_file_test.cc.
#include "sim/user_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/small_disk.h"
#include "unit/files/user_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using sim::Fault;

// Only root can give files to this user or become it, so tests that depend on that are skipped
// otherwise, or check less.
constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

using vork_test::Leftovers;
using UserFilePosixTest = vork_test::UserFileFixture;

// ---- reading ------------------------------------------------------------------

TEST_F(UserFilePosixTest, OnlyAMissingFileIsMissing) {
  // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
  mkfifo(Path("FIFO").c_str(), 0644);
  fs::create_symlink(Path("NOWHERE"), Path("DANGLING"));
  // BIG is a plain file. Used as a folder in BIG/A.PRG it gives ENOTDIR, which must come back as
  // System: Missing would let a caller take the path for a new file.
  Put(Path("BIG"), std::string(100, 'x'));
  vork_test::ExpectRefusedReads({
      {Path("DANGLING"), SIZE_MAX, Fault::Missing, "No such file or directory"},
      {Path("FIFO"), SIZE_MAX, Fault::NotRegular, "is a FIFO, not a regular file"},  // and does not block
      {"/dev/zero", SIZE_MAX, Fault::NotRegular, "is a device, not a regular file"},
      {Path("BIG/A.PRG"), SIZE_MAX, Fault::System, "Not a directory"},
  });
}

TEST_F(UserFilePosixTest, AFileTheUserCannotReadIsRefusedNotEmpty) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  Put(Path("SECRET.PRG"), "x = 1\r\n");
  chmod(Path("SECRET.PRG").c_str(), 0600);
  // The child gives up its real, effective and saved ids, which cannot be undone; the test process
  // has to stay root for the tests after it.
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once the user id is dropped, the process may no longer change its
    // group.
    if (setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0 || setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
      _exit(2);
    const sim::ReadResult r = sim::ReadUserFile(Path("SECRET.PRG"));
    // A failed EXPECT in the child would not reach the parent, so the result travels as the exit
    // status: 0 as expected, 1 a wrong result, 2 the user could not be changed. _exit also skips
    // the exit handlers and buffered output inherited from the parent.
    _exit(r.fault == Fault::System && r.reason == "Permission denied" && r.bytes.empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// ---- replacing ------------------------------------------------------------------

TEST_F(UserFilePosixTest, ReplacesWholeKeepingModeOwnerAndLinks) {
  Put(Path("A.PRG"), "old\r\n");
  // 0640 is not what a new file gets under the common umask 022 (0644), so finding it afterwards
  // shows that the mode was carried over.
  chmod(Path("A.PRG").c_str(), 0640);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(Path("A.PRG").c_str(), kOtherUser, kOtherGroup), 0);
  }
  fs::create_symlink("A.PRG", Path("LINK.PRG"));
  // Taken before the save, to show below that the name then leads to another inode.
  const ino_t before = sim::StampOf(Path("A.PRG")).inode;

  const sim::WriteResult r = sim::ReplaceUserFile(Path("LINK.PRG"), "new text\r\n");
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_TRUE(fs::is_symlink(Path("LINK.PRG")));
  EXPECT_EQ(Get(Path("A.PRG")), "new text\r\n");
  struct stat info {};
  ASSERT_EQ(stat(Path("A.PRG").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_NE(info.st_ino, before);  // a new file, renamed into place
  if (root) {
    EXPECT_EQ(info.st_uid, kOtherUser);
    EXPECT_EQ(info.st_gid, kOtherGroup);
  }
  // The stamp returned must describe the file as it stands after the rename, or a later comparison
  // with StampOf would report a change nobody made.
  EXPECT_EQ(r.stamp, sim::StampOf(Path("A.PRG")));
  EXPECT_TRUE(Leftovers(dir_).empty());
}

// An access list (the grants beyond owner, group and others) is part of who
// may use the file: a save keeps it.
TEST_F(UserFilePosixTest, AnAccessListIsKept) {
  Put(Path("A.PRG"), "old\r\n");
  // Owner rw, nobody rw, group r, mask rw, others r: the system's own layout.
  struct Entry {
    // Entries are appended as they lie in memory, so the struct must have no padding: 2 + 2 + 4 =
    // 8 bytes. With the 4-byte header, five entries make a list of 44 bytes.
    uint16_t tag, perm;
    uint32_t id;
  };
  // Entries that name no particular user or group carry this id.
  constexpr uint32_t kAnyId = UINT32_MAX;
  // The order of the tags matters, and a list that names a user must have a mask; the kernel
  // refuses it otherwise.
  const Entry entries[] = {{0x01, 6, kAnyId}, {0x02, 6, kOtherUser}, {0x04, 4, kAnyId}, {0x10, 6, kAnyId},
                           {0x20, 4, kAnyId}};
  std::string list(4, '\0');
  list[0] = 2;  // version
  for (const Entry &e : entries) list.append(reinterpret_cast<const char *>(&e), sizeof e);
  constexpr const char *kAccess = "system.posix_acl_access";
  if (setxattr(Path("A.PRG").c_str(), kAccess, list.data(), list.size(), 0) != 0) {
    GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
  }
  const sim::WriteResult r = sim::ReplaceUserFile(Path("A.PRG"), "new text\r\n");
  ASSERT_TRUE(r.ok()) << r.reason;
  // The 64 spare bytes leave room for a list that grew by up to eight entries, which then fails
  // the comparison instead of the call.
  std::string kept(list.size() + 64, '\0');
  const ssize_t n = getxattr(Path("A.PRG").c_str(), kAccess, kept.data(), kept.size());
  ASSERT_GT(n, 0) << std::strerror(errno);
  kept.resize(static_cast<size_t>(n));
  EXPECT_EQ(kept, list);
  EXPECT_EQ(Get(Path("A.PRG")), "new text\r\n");
}

TEST_F(UserFilePosixTest, ALinkToNoFileYetGetsItsFile) {
  fs::create_directory(dir_ / "sub");
  fs::create_symlink("sub/NEW.PRG", Path("LINK.PRG"));
  // LINK2.PRG leads to LINK.PRG, which leads to sub/NEW.PRG. The save has to walk the whole chain
  // and make the file at its end, leaving both links in place.
  fs::create_symlink("LINK.PRG", Path("LINK2.PRG"));
  EXPECT_EQ(sim::ReadUserFile(Path("LINK2.PRG")).fault, Fault::Missing);
  const sim::WriteResult r = sim::ReplaceUserFile(Path("LINK2.PRG"), "new\r\n");
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_TRUE(fs::is_symlink(Path("LINK2.PRG")));
  EXPECT_TRUE(fs::is_symlink(Path("LINK.PRG")));
  EXPECT_EQ(Get(Path("sub/NEW.PRG")), "new\r\n");

  // A link to itself has no end, so following links by hand needs a limit; the reason expected is
  // the system's own for ELOOP.
  fs::create_symlink("LOOP", Path("LOOP"));
  EXPECT_EQ(sim::ReplaceUserFile(Path("LOOP"), "x").reason, "Too many levels of symbolic links");
}

TEST_F(UserFilePosixTest, CreatesAMissingFileWithTheUmask) {
  // A fixed umask makes the expected mode independent of the caller's: 0666 without 022 is 0644.
  const mode_t mask = umask(022);
  const sim::WriteResult r = sim::ReplaceUserFile(Path("NEW.PRG"), "x\r\n");
  // Restored before the assertion, which would leave the test early and pass the changed umask on
  // to later tests.
  umask(mask);
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(Get(Path("NEW.PRG")), "x\r\n");
  EXPECT_EQ(fs::status(Path("NEW.PRG")).permissions(), static_cast<fs::perms>(0644));
}

TEST_F(UserFilePosixTest, AFifoIsNotReplaced) {
  // A rename over the FIFO would put a plain file in its place and cut off the programs that use
  // it.
  mkfifo(Path("FIFO").c_str(), 0644);
  const sim::WriteResult r = sim::ReplaceUserFile(Path("FIFO"), "new");
  EXPECT_EQ(r.fault, Fault::NotRegular);
  EXPECT_EQ(r.reason, "is a FIFO, not a regular file");
  EXPECT_TRUE(fs::is_fifo(Path("FIFO")));
  EXPECT_TRUE(Leftovers(dir_).empty());
}

TEST_F(UserFilePosixTest, AFullDiskLeavesTheOriginalByteForByte) {
  vork_test::SmallDisk disk;
  std::string why;
  if (!disk.Mount(256 * 1024, &why)) GTEST_SKIP() << why;
  const std::string name = (disk.path() / "ORDERS.PRG").string();
  std::string original;
  for (int i = 0; original.size() < 100000; ++i) original += "* line " + std::to_string(i) + "\r\n";
  Put(name, original);
  vork_test::FillDisk(disk.path(), 8192);

  // The new text is over 200,000 bytes and the original over 100,000. Together they exceed the
  // disk's 262,144, so the save must fail while the original is still whole.
  const sim::WriteResult r = sim::ReplaceUserFile(name, original + original);
  EXPECT_EQ(r.fault, Fault::System);
  EXPECT_EQ(sim::SaveError("ORDERS.PRG", r.reason), "cannot save 'ORDERS.PRG': No space left on device");
  EXPECT_EQ(Get(name), original);
  EXPECT_TRUE(Leftovers(disk.path()).empty());
  // Removing the file is not enough: the process's own count of temporary files must be back at
  // zero too.
  EXPECT_EQ(sim::LiveTemporaryFiles(), 0);

  // A new file that does not fit is not left behind either.
  EXPECT_EQ(sim::CreateNewUserFile((disk.path() / "ORDERS.SAV").string(), original).reason,
            "No space left on device");
  EXPECT_FALSE(fs::exists(disk.path() / "ORDERS.SAV"));
}

// Runs body in a child process; gives its wait status.
template <typename Body>
int InChild(Body body) {
  const pid_t child = fork();
  // The value body returns becomes the exit status, so bodies report by number and not by EXPECT.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST_F(UserFilePosixTest, AFileSizeLimitIsAnErrorNotADeath) {
  const std::string name = Path("ORDERS.PRG");
  Put(name, "original\r\n");
  const int status = InChild([&] {
    // The text of 10,000 bytes passes the limit of 4,096. By default the kernel then kills the
    // writer with SIGXFSZ; the save must get EFBIG instead. The limit is set in a child because it
    // would bind every later write of the test process.
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const sim::WriteResult r = sim::ReplaceUserFile(name, std::string(10000, 'x'));
    return r.fault == Fault::System && r.reason == "File too large" ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Get(name), "original\r\n");
  EXPECT_TRUE(Leftovers(dir_).empty());
}

TEST_F(UserFilePosixTest, AnOwnerThatCannotBeKeptRefusesTheSave) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  // A folder the other user may write in, holding root's file it may write.
  chmod(dir_.c_str(), 0777);
  Put(Path("A.PRG"), "root's\r\n");
  chmod(Path("A.PRG").c_str(), 0666);
  const int status = InChild([&] {
    if (setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0 || setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
      return 2;
    // The folder lets this user make the new file, but the system does not let it give that file
    // to root. Going on would quietly change the owner, so the save is refused.
    const sim::WriteResult r = sim::ReplaceUserFile(Path("A.PRG"), "nobody's\r\n");
    return r.fault == Fault::Owner && r.reason == "cannot keep its owner (Operation not permitted)" ? 0 : 1;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Get(Path("A.PRG")), "root's\r\n");
  EXPECT_EQ(fs::status(Path("A.PRG")).permissions(), static_cast<fs::perms>(0666));
  EXPECT_TRUE(Leftovers(dir_).empty());
}

// ---- signals ----------------------------------------------------------------------

// A child that stops in the middle of writing the new text, after telling the
// parent on a pipe; the parent then signals it.
class KilledMidWrite {
 public:
  explicit KilledMidWrite(std::string name) : name_(std::move(name)) {}

  // installHandler: the child first installs a handler of its own for sig
  // (as a front end does), which writes 'H' on the pipe and exits 42.
  int Run(int sig, bool installHandler) {
    // The pipe carries 'W' when the write is under way, then 'H' if the child's handler ran, or
    // end of file if the child died without it.
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
      // A signal handler takes no context, hence a static. It is set in the child alone; the
      // parent's copy stays -1.
      gPipe = fds[1];
      // Installed before the save starts, so the routine meets a handler that is already there.
      if (installHandler) signal(sig, OnSignal);
      struct Source {
        int calls = 0;
        static size_t Next(void *context, const char **piece) {
          // The block is static because the caller uses the pointer after Next has returned.
          auto *self = static_cast<Source *>(context);
          static const std::string block(65536, 'n');
          // The first call sees 0 and hands out 65,536 bytes; the second sees 1, reports 'W' and
          // stops there, with the text unfinished.
          if (self->calls++ == 1) {
            (void)!write(gPipe, "W", 1);
            // pause returns when a handler does, so the loop keeps the child from ever resuming
            // the write.
            for (;;) pause();
          }
          *piece = block.data();
          return block.size();
        }
      } source;
      sim::ReplaceUserFile(name_, sim::ByteSource{Source::Next, &source});
      // Reached only if the save gives up before asking for a second piece. The parent then reads
      // end of file and sends no signal.
      _exit(1);
    }
    // With its own copy of the write end open, the parent would never see end of file and would
    // hang in the second read.
    close(fds[1]);
    char c = 0;
    if (read(fds[0], &c, 1) == 1 && c == 'W') {
      // Looked at before the signal is sent, while the child is sure to be waiting.
      sawTemporary_ = !Leftovers(fs::path(name_).parent_path()).empty();
      kill(child, sig);
    }
    if (read(fds[0], &c, 1) == 1) handlerRan_ = c == 'H';
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }
  bool sawTemporary() const { return sawTemporary_; }
  bool handlerRan() const { return handlerRan_; }

 private:
  // Only calls allowed inside a signal handler are made here: write and _exit.
  static void OnSignal(int) {
    (void)!write(gPipe, "H", 1);
    _exit(42);
  }
  static inline int gPipe = -1;
  std::string name_;
  bool sawTemporary_ = false;
  bool handlerRan_ = false;
};

TEST_F(UserFilePosixTest, ASignalMidWriteLeavesNoTemporaryFile) {
  Put(Path("A.PRG"), "original\r\n");
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // Without a handler the child must still die of the signal itself, so that its parent sees the
    // true cause. With one, the cleanup must come first and the handler must still run.
    for (bool handler : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + (handler ? ", with a handler of its own" : ""));
      KilledMidWrite run(Path("A.PRG"));
      const int status = run.Run(sig, handler);
      // Without this check, the empty folder at the end could merely mean that no temporary file
      // had been made yet.
      EXPECT_TRUE(run.sawTemporary());
      if (handler) {
        EXPECT_TRUE(run.handlerRan());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42);
      } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
      }
      EXPECT_EQ(Get(Path("A.PRG")), "original\r\n");
      EXPECT_TRUE(Leftovers(dir_).empty());
    }
  }
}

// A scratch folder registered goes with everything in it, folders inside
// folders too, on each cleaned signal; one taken off the registry stays.
TEST_F(UserFilePosixTest, AScratchFolderIsRemovedWholeOnASignal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    for (bool forgotten : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + (forgotten ? ", taken off" : ""));
      const fs::path scratch = dir_ / "scratch";
      fs::create_directories(scratch / "a" / "b" / "c");
      // 600 files over three folders; a/b holds nothing but a folder, so the removal has to go
      // down through it.
      for (const fs::path &folder : {scratch, scratch / "a", scratch / "a" / "b" / "c"}) {
        for (int i = 0; i < 200; ++i) Put((folder / ("F" + std::to_string(i))).string(), "x");
      }
      // The link must be removed as a link. Entering it would delete files outside the scratch
      // folder, which the check on /etc/passwd would show.
      fs::create_symlink("/etc", scratch / "a" / "link");
      const pid_t child = fork();
      if (child == 0) {
        // Registered in the child, so the parent's registry is untouched and its signals behave as
        // before.
        if (!sim::RemoveOnSignal(scratch.string())) _exit(1);
        if (forgotten) sim::ForgetOnSignal(scratch.string());
        raise(sig);
        // Reached only if the signal did not end the process.
        _exit(2);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
      EXPECT_EQ(fs::exists(scratch), forgotten);
      EXPECT_TRUE(fs::exists("/etc/passwd"));
      // A folder taken off the registry is still there, and the next round must start without it.
      fs::remove_all(scratch);
    }
  }
  // A relative path is refused: it would name another folder once the working directory changed.
  EXPECT_FALSE(sim::RemoveOnSignal("relative/folder"));
}

// ---- new files ----------------------------------------------------------------------

TEST_F(UserFilePosixTest, ANewFileNeverReplacesALinkAndTakesItsMode) {
  // The link leads nowhere, so a plain create would follow it and make ELSEWHERE. The name counts
  // as taken all the same.
  fs::create_symlink(Path("ELSEWHERE"), Path("A.SA1"));
  EXPECT_EQ(sim::CreateNewUserFile(Path("A.SA1"), "copy").reason, "File exists");
  EXPECT_FALSE(fs::exists(Path("ELSEWHERE")));
  const sim::WriteResult r = sim::CreateNewUserFile(Path("A.SA2"), "copy", 0600);
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(Get(Path("A.SA2")), "copy");
  EXPECT_EQ(fs::status(Path("A.SA2")).permissions(), static_cast<fs::perms>(0600));
}

}  // namespace
