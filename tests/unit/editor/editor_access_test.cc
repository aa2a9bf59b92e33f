// The editor access layer over the stand-in: the environment record and its
// two flags, the pieces of long transfers, positions past 16 bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_access.h"
#include "host/host.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

// Forwards to the stand-in and notes the length of every insertion and copy.
struct PieceLog {
  static inline const HostCallbacks *real = nullptr;
  static inline std::vector<uint32_t> inserted;
  static inline std::vector<std::pair<uint32_t, uint32_t>> copied;  // first, last
  static void Insert(WindowHandle w, const char *text, uint32_t length) {
    inserted.push_back(length);
    real->InsertText(w, text, length);
  }
  static void Copy(WindowHandle w, TextPos first, TextPos last, char *buffer) {
    copied.emplace_back(first, last);
    real->CopyText(w, first, last, buffer);
  }
};

class EditorAccess : public Foundation {
 protected:
  void RecordPieces() {
    PieceLog::real = &Host();
    PieceLog::inserted.clear();
    PieceLog::copied.clear();
    wrapped_ = Host();
    wrapped_.InsertText = PieceLog::Insert;
    wrapped_.CopyText = PieceLog::Copy;
    const BuildCallForms forms = BuildForms();
    AttachHost(&wrapped_, &forms);
  }
  HostCallbacks wrapped_{};
};

TEST_P(EditorAccess, KeepAndWholeTextFlagsShapeTheRecord) {
  OpenServed("A.PRG", "0123456789");
  Window().Select(2, 5);
  EXPECT_EQ(ReadEditorEnv(1), 3u);
  SetFlag(kWholeTextSelection);
  EXPECT_EQ(ReadEditorEnv(1), 10u);
  const EditorEnv record = gLibrary.host.env;  // packed: compared by value
  EXPECT_EQ(uint32_t{record.selStart}, 0u);
  EXPECT_EQ(uint32_t{record.selEnd}, 10u);
  ClearFlag(kWholeTextSelection);

  ReadEditorEnv(1);
  SetFlag(kKeepEnvRecord);
  Window().Select(0, 9);
  EXPECT_EQ(ReadEditorEnv(1), 3u);  // the record as last read
  gLibrary.host.env.selStart = 1;
  gLibrary.host.env.selEnd = 4;
  ReadEditorEnv(0);  // writing still reaches the window
  EXPECT_EQ(Window().SelectionStart(), 1u);
  EXPECT_EQ(Window().SelectionEnd(), 4u);
  ClearFlag(kKeepEnvRecord);
}

TEST_P(EditorAccess, LongTextsMoveInPiecesOf16384) {
  OpenServed("A.PRG", "");
  RecordPieces();
  std::string text(40000, 'x');
  text[16384] = 'y';
  InsertTextChunked(text.data(), 40000);
  EXPECT_EQ(PieceLog::inserted, (std::vector<uint32_t>{16384, 16384, 7232}));
  EXPECT_EQ(Text(), text);
  PieceLog::inserted.clear();
  InsertTextChunked(text.data(), 16384);
  EXPECT_EQ(PieceLog::inserted, (std::vector<uint32_t>{16384, 0}));

  std::string copy(16385, '\0');
  CopyTextChunked(100, 100 + 16385, copy.data());
  EXPECT_EQ(PieceLog::copied, (std::vector<std::pair<uint32_t, uint32_t>>{{100, 16483}, {16484, 16484}}));
  EXPECT_EQ(copy, text.substr(100, 16385));
}

TEST_P(EditorAccess, LinesPastSixteenBits) {
  std::string text;
  for (int i = 0; i < 70000; ++i) text += "\r\n";
  text += "last";
  OpenServed("A.PRG", text);
  Window().MoveCursor(140002);
  EXPECT_EQ(CurrentLine(), 70000u);
  GoToLine(66000);
  EXPECT_EQ(GetCursorPos(), 132000u);
  EXPECT_EQ(gLibrary.host.savedPos, 132000u);
  EXPECT_EQ(LineStartPos(80000), text.size());  // past the last line: the text's end
}

TEST_P(EditorAccess, ScreenSize) {
  host().machine().SetScreenSize(132, 43);
  EXPECT_EQ(ScreenColumns(), 132);
  EXPECT_EQ(ScreenRows(), 43);
}

VORK_BOTH_BINDINGS(EditorAccess);

}  // namespace
}  // namespace vork_test
