// Line-end styles, and the crash copy that keeps them.
#include "tui/line_ends.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tui/crash_copy.h"
#include "tui/line_end_keeper.h"

namespace tui {
namespace {

TEST(LineEnds, LfOnlyTextsRoundTripByteForByte) {
  const struct {
    const char *bytes;
    LineEndStyle style;
  } cases[] = {
      {"a\nb\n", LineEndStyle::LfOnly},
      {"a\nb", LineEndStyle::LfOnly},        // no final line end
      {"a\rb\nc", LineEndStyle::LfOnly},      // a lone CR is an ordinary byte
      {"a\r\nb\r\n", LineEndStyle::CrLf},
      {"a\r\nb\nc", LineEndStyle::CrLf},      // mixed: kept as it is
      {"no line end", LineEndStyle::CrLf},
      {"", LineEndStyle::CrLf},
  };
  // The round trip is asked of LF-only rows alone. ToCrLf turns "a\r\nb\n" into "a\r\nb\r\n", so
  // after it a mixed text no longer shows which of its line ends were bare LFs.
  for (const auto &c : cases) {
    EXPECT_EQ(DetectLineEnds(c.bytes), c.style) << c.bytes;
    if (c.style == LineEndStyle::LfOnly) {
      EXPECT_EQ(ToLfOnly(ToCrLf(c.bytes)), c.bytes) << c.bytes;
    }
  }
  EXPECT_EQ(ToCrLf("a\nb"), "a\r\nb");
  EXPECT_EQ(ToCrLf("a\r\nb\n"), "a\r\nb\r\n");
}

TEST(LineEnds, StreamHoldsACrThatEndsAPiece) {
  LfOnlyStream stream;
  char out[8];
  std::string all;
  // Joined, the pieces are "a\r\nb\rc\r": a CR LF split over two pieces, a CR followed by an
  // ordinary byte, and a CR that ends the text. Only the first may lose its CR, and that is known
  // only when the next piece comes.
  for (std::string_view piece : {"a\r", "\nb\r", "c\r"}) {
    all.append(out, stream.Convert(piece.data(), piece.size(), out));
  }
  // The CR of "c\r" is still held here, so a caller that left out Finish would lose the last byte.
  all.append(out, stream.Finish(out));
  EXPECT_EQ(all, "a\nb\rc\r");
}

TEST(CrashCopy, NamesReplaceTheExtension) {
  char name[64];
  ASSERT_TRUE(CrashCopyName("examples/ORDERS.PRG", 0, name, sizeof name));
  EXPECT_STREQ(name, "examples/ORDERS.SAV");
  // The last dot stands before the last slash, so it belongs to the folder's name and the suffix
  // is appended instead of replacing anything.
  ASSERT_TRUE(CrashCopyName("dir.d/README", 0, name, sizeof name));
  EXPECT_STREQ(name, "dir.d/README.SAV");
  ASSERT_TRUE(CrashCopyName("A.PRG", 2, name, sizeof name));
  EXPECT_STREQ(name, "A.SA2");
  // "LONGNAME.SAV" needs 13 bytes with its terminating zero. With 8 the call fails and gives no
  // shortened name.
  EXPECT_FALSE(CrashCopyName("LONGNAME.PRG", 0, name, 8));
}

std::string Read(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CrashCopy, WritesModifiedProgramWindowsInTheirOwnStyle) {
  const auto dir = std::filesystem::temp_directory_path() / ("vork_crash_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string lf = (dir / "LF.PRG").string(), crlf = (dir / "CRLF.PRG").string(),
                    same = (dir / "LF.TXT").string(), clean = (dir / "CLEAN.PRG").string();
  std::ofstream(lf, std::ios::binary) << "one\ntwo";
  std::ofstream(crlf, std::ios::binary) << "one\r\n";
  std::ofstream(same, std::ios::binary) << "x\n";
  std::ofstream(clean, std::ios::binary) << "kept\n";
  LineEndKeeper keeper;
  sim::Host host;
  // The codec goes in before a file is opened, because WriteCrashCopies later asks the keeper for
  // each window's style by file name.
  host.SetFileCodec(keeper.Codec());
  for (const std::string &file : {lf, crlf, same, clean}) {
    const WindowHandle h = host.ModifyCommand(file);
    if (file == clean) continue;
    sim::EditorWindow *w = host.Window(h);
    w->MoveCursor(w->Length());
    // The insert is CR LF whatever the file's style. For LF.PRG the copy must turn it into a bare
    // LF, while CRLF.PRG keeps both bytes.
    w->InsertAtCursor("\r\nadded");
  }
  EXPECT_EQ(WriteCrashCopies(keeper), 3);
  EXPECT_EQ(Read(dir / "LF.SAV"), "one\ntwo\nadded");
  EXPECT_EQ(Read(dir / "CRLF.SAV"), "one\r\n\r\nadded");
  // LF.TXT has the same base name as LF.PRG: its copy takes the next name.
  EXPECT_EQ(Read(dir / "LF.SA1"), "x\n\nadded");
  // CLEAN.PRG was opened but not changed, so it is neither counted nor copied.
  EXPECT_FALSE(std::filesystem::exists(dir / "CLEAN.SAV"));
  std::filesystem::remove_all(dir);
}

// Any path the system opens gets its copy: a crash must not lose the text of
// a file deep in a tree.
TEST(CrashCopy, ADeepPathGetsItsCopyToo) {
  const auto dir = std::filesystem::temp_directory_path() / ("vork_crash_deep_" + std::to_string(getpid()));
  std::filesystem::path deep = dir;
  // Twelve folders of 100 characters and their slashes add 1212 characters to the path, while each
  // single name stays short enough for a file system.
  for (int i = 0; i < 12; ++i) deep /= std::string(100, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const std::string file = (deep / "DEEP.PRG").string();
  ASSERT_GT(file.size(), 1200u);
  std::ofstream(file, std::ios::binary) << "one\r\n";
  LineEndKeeper keeper;
  sim::Host host;
  host.SetFileCodec(keeper.Codec());
  sim::EditorWindow *w = host.Window(host.ModifyCommand(file));
  // The cursor has not been moved since the file was opened, so the text lands in front of "one".
  w->InsertAtCursor("new ");
  EXPECT_EQ(WriteCrashCopies(keeper), 1);
  EXPECT_EQ(Read(deep / "DEEP.SAV"), "new one\r\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tui
