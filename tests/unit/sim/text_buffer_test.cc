// TextBuffer: line ends, clamping, the chunk tree against a plain string under
// random edits, and undo grouping.
#include "sim/text_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace sim {
namespace {

TEST(TextBuffer, CrLfIsOneLineEndAndLoneCrIsNone) {
  TextBuffer t("ab\r\ncd\ref\ngh");
  EXPECT_EQ(t.LineCount(), 3u);
  EXPECT_EQ(t.LineStart(0), 0u);
  EXPECT_EQ(t.LineStart(1), 4u);
  EXPECT_EQ(t.LineStart(2), 10u);
  EXPECT_EQ(t.LineText(0), "ab");
  EXPECT_EQ(t.LineText(1), "cd\ref");  // a lone CR ends no line
  EXPECT_EQ(t.LineText(2), "gh");
  EXPECT_EQ(t.LineOfPos(3), 0u);  // the LF itself belongs to its line
  EXPECT_EQ(t.LineOfPos(4), 1u);
  EXPECT_EQ(t.LineContentEnd(1), 9u);  // before the lone LF
}

TEST(TextBuffer, LinePastTheLastStartsAtTheTextLength) {
  TextBuffer t("a\r\nb");
  EXPECT_EQ(t.LineStart(2), 4u);
  EXPECT_EQ(t.LineStart(1000), 4u);
  EXPECT_EQ(t.LineOfPos(4), 1u);
  EXPECT_EQ(t.LineOfPos(999), 1u);  // clamped
  TextBuffer ended("a\r\n");
  EXPECT_EQ(ended.LineCount(), 2u);
  EXPECT_EQ(ended.LineStart(1), 3u);
  EXPECT_EQ(ended.LineText(1), "");
}

TEST(TextBuffer, EmptyText) {
  TextBuffer t;
  EXPECT_EQ(t.Length(), 0u);
  EXPECT_EQ(t.LineCount(), 1u);
  EXPECT_EQ(t.LineStart(0), 0u);
  EXPECT_EQ(t.LineStart(5), 0u);
  EXPECT_EQ(t.LineOfPos(7), 0u);
  EXPECT_EQ(t.Copy(0, 10), "");
  EXPECT_EQ(t.ByteAt(0), 0);
  EXPECT_EQ(t.Erase(0, 5), 0u);
}

TEST(TextBuffer, CopyAndEraseAreClampedToTheText) {
  TextBuffer t("hello");
  EXPECT_EQ(t.Copy(3, 100), "lo");
  EXPECT_EQ(t.Copy(5, 1), "");
  EXPECT_EQ(t.Erase(3, 100), 2u);
  EXPECT_EQ(t.Text(), "hel");
  t.Insert(100, "p");
  EXPECT_EQ(t.Text(), "help");
}

TEST(TextBuffer, BytesStayAsTheyAre) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  TextBuffer t(all);
  EXPECT_EQ(t.Text(), all);
  EXPECT_EQ(t.LineFeedCount(), 1u);
}

// The tree against a plain string, through many random edits of all sizes
// (some beyond a chunk), checking every query on the way; the edits anywhere,
// or going through the text in order as a batch run does (the buffer keeps
// its place between calls), and then all undone. A buffer made over its text's
// memory gives the text back into that memory at the end.
enum class Made { Copied, OverItsText };

void RandomEditsMatchAPlainString(bool inOrder, Made made = Made::Copied) {
  std::mt19937 rng(12345);
  auto pick = [&](uint32_t n) { return n == 0 ? 0u : static_cast<uint32_t>(rng() % n); };
  auto randomText = [&](size_t n) {
    static const char kBytes[] = "ab\r\n\n x\t";
    std::string s;
    for (size_t i = 0; i < n; ++i) s += kBytes[pick(sizeof kBytes - 1)];
    return s;
  };
  const std::string original = randomText(20000);
  std::string model = original;
  std::string held = original;
  // Room to spare, so the text comes back in place however it grew.
  held.reserve(3 * TextBuffer::RoomOver(original.size()));
  TextBuffer t = made == Made::Copied ? TextBuffer(model) : TextBuffer::Over(held);
  uint32_t next = 0;  // in order: where the next edit goes
  uint32_t asked = 0;  // where the line was asked for last
  const auto where = [&](uint32_t len) {
    if (!inOrder) return pick(len + 1);
    if (next > len) next = 0;
    return std::min(len, next + pick(40));
  };
  for (int step = 0; step < 3000; ++step) {
    const uint32_t len = static_cast<uint32_t>(model.size());
    t.BeginUndoGroup();
    switch (pick(4)) {
      case 3: {  // as re-indentation does: a few hundred bytes replaced, often across chunks
        const uint32_t pos = where(len);
        const uint32_t n = std::min(pick(800), len - pos);
        const std::string s = randomText(pick(n + n / 4 + 1));
        t.Erase(pos, n);
        t.Insert(pos, s);
        model.replace(pos, n, s);
        next = pos + static_cast<uint32_t>(s.size());
        break;
      }
      case 0: {
        const uint32_t pos = where(len);
        const std::string s = randomText(pick(4) == 0 ? pick(6000) : pick(20));
        t.Insert(pos, s);
        model.insert(pos, s);
        break;
      }
      case 1: {
        const uint32_t pos = where(len);
        const uint32_t n = pick(4) == 0 ? pick(5000) : pick(30);
        t.Erase(pos, n);
        if (pos < model.size()) model.erase(pos, n);
        break;
      }
      default: {
        const uint32_t pos = where(len), n = pick(3000);
        ASSERT_EQ(t.Copy(pos, n), pos < model.size() ? model.substr(pos, n) : "");
        ASSERT_EQ(t.ByteAt(pos), pos < model.size() ? model[pos] : 0);
      }
    }
    t.EndUndoGroup();
    ASSERT_EQ(t.Length(), model.size());
    const auto lineFeedsBefore = [&](uint32_t end) {
      end = std::min(end, static_cast<uint32_t>(model.size()));
      return static_cast<uint32_t>(std::count(model.begin(), model.begin() + end, '\n'));
    };
    // The place asked last time, asked again after the edit.
    ASSERT_EQ(t.LineOfPos(asked), lineFeedsBefore(asked));
    const uint32_t pos = where(static_cast<uint32_t>(model.size()));
    const uint32_t lfs = lineFeedsBefore(pos);
    ASSERT_EQ(t.LineOfPos(pos), lfs);
    asked = pos;
    // the start of that line: just after the lfs-th line feed
    const size_t start = lfs == 0 ? 0 : [&] {
      size_t p = 0;
      for (uint32_t k = 0; k < lfs; ++k) p = model.find('\n', p) + 1;
      return p;
    }();
    ASSERT_EQ(t.LineStart(lfs), start);
    ASSERT_EQ(t.LineFeedCount(), static_cast<uint32_t>(std::count(model.begin(), model.end(), '\n')));
  }
  EXPECT_EQ(t.Text(), model);
  if (made == Made::OverItsText) {
    const char *memory = held.data();
    ASSERT_LE(model.size(), held.capacity());
    t.TakeTextBack(held);
    EXPECT_EQ(held, model);
    EXPECT_EQ(held.data(), memory);
    EXPECT_EQ(t.Length(), 0u);
    return;
  }
  while (t.Undo()) {
  }
  EXPECT_EQ(t.Text(), original);
  EXPECT_EQ(t.LineFeedCount(), static_cast<uint32_t>(std::count(original.begin(), original.end(), '\n')));
  EXPECT_EQ(t.TakeText(), original);
  EXPECT_EQ(t.Length(), 0u);
  EXPECT_EQ(t.LineFeedCount(), 0u);
  t.Insert(0, "again\r\n");
  EXPECT_EQ(t.Text(), "again\r\n");
}

TEST(TextBuffer, RandomEditsAnywhereMatchAPlainString) { RandomEditsMatchAPlainString(false); }
TEST(TextBuffer, RandomEditsInOrderMatchAPlainString) { RandomEditsMatchAPlainString(true); }
TEST(TextBuffer, RandomEditsOverItsTextMatchAPlainString) { RandomEditsMatchAPlainString(false, Made::OverItsText); }

// A chunk replaced by a longer one lands after its own bytes; the room Over
// asks leaves some for that, and past it the text is copied out.
TEST(TextBuffer, TakeTextBackMovesEachChunkWhereItGoes) {
  const std::string line = "\tx = 1\r\n";
  std::string lines;
  while (lines.size() < 50000) lines += line;
  struct Case {
    const char *what;
    size_t pos;  // where a line is replaced, counted in lines
    int grow;    // bytes added to it (less than 0: taken off)
  };
  const Case cases[] = {
      {"shorter at the start", 0, -3},
      {"longer at the start", 0, 300},
      {"longer in the middle", 2500, 40},
      {"longer at the end", 5000 - 1, 200},
      {"longer than the room", 10, 100000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string held = lines;
    held.reserve(TextBuffer::RoomOver(held.size()));
    TextBuffer t = TextBuffer::Over(held);
    std::string model = lines;
    const size_t at = c.pos * line.size();
    const std::string longer = c.grow < 0 ? line.substr(static_cast<size_t>(-c.grow))
                                          : std::string(static_cast<size_t>(c.grow), ' ') + line;
    // As re-indentation goes: every line replaced in order, one of them by another.
    for (size_t pos = 0; pos < model.size();) {
      const std::string by = pos == at ? longer : "x = 1\r\n";
      t.Erase(static_cast<TextPos>(pos), static_cast<ByteCount>(line.size()));
      t.Insert(static_cast<TextPos>(pos), by);
      model.replace(pos, line.size(), by);
      pos += by.size();
    }
    ASSERT_EQ(t.Text(), model);
    t.TakeTextBack(held);
    EXPECT_EQ(held, model);
  }
  // Emptied or dropped before its text is taken back, a buffer made over a
  // text leaves nothing behind (the sanitizers see every node freed once).
  std::string held = lines;
  {
    TextBuffer dropped = TextBuffer::Over(held);
    dropped.Insert(7, std::string(5000, 'y'));
  }
  TextBuffer emptied = TextBuffer::Over(held = lines);
  emptied.Erase(0, 100);
  emptied = TextBuffer();
  EXPECT_EQ(emptied.Length(), 0u);
}

TEST(TextBuffer, UndoRevertsOneGroupAtATime) {
  TextBuffer t("line\r\n");
  t.BeginUndoGroup();
  t.Erase(0, 4);
  t.Insert(0, "LINE");
  t.EndUndoGroup();
  t.Insert(6, "x");
  EXPECT_EQ(t.Text(), "LINE\r\nx");
  EXPECT_EQ(t.UndoStepCount(), 2u);
  EXPECT_EQ(t.Undo(), std::optional<TextPos>(6));
  EXPECT_EQ(t.Text(), "LINE\r\n");
  EXPECT_EQ(t.Undo(), std::optional<TextPos>(4));  // after the restored "line"
  EXPECT_EQ(t.Text(), "line\r\n");
  EXPECT_FALSE(t.Undo());
  EXPECT_TRUE(t.Redo());
  EXPECT_EQ(t.Text(), "LINE\r\n");
}

// Inserts each right after the one before are held as one change; undone
// and redone they give back each text, an insert elsewhere between them too.
TEST(TextBuffer, AdjacentInsertsUndoAndRedoAsTheyWereMade) {
  TextBuffer t("[]");
  t.BeginUndoGroup();
  t.Insert(1, "a");
  t.Insert(2, "b");
  t.Insert(2, "X");
  t.Insert(4, "c");
  t.Erase(1, 1);
  t.Insert(4, "d");
  t.EndUndoGroup();
  t.Insert(6, "!");
  t.Insert(7, "?");
  ASSERT_TRUE(t.JoinLastTwoSteps());
  EXPECT_EQ(t.Text(), "[Xbcd]!?");
  EXPECT_TRUE(t.Undo());
  EXPECT_EQ(t.Text(), "[Xbcd]");
  EXPECT_TRUE(t.Undo());
  EXPECT_EQ(t.Text(), "[]");
  EXPECT_TRUE(t.Redo());
  EXPECT_EQ(t.Text(), "[Xbcd]");
  EXPECT_TRUE(t.Redo());
  EXPECT_EQ(t.Text(), "[Xbcd]!?");
}

TEST(TextBuffer, BeginWhileOpenStartsANewGroupAndEmptyGroupsVanish) {
  TextBuffer t;
  t.BeginUndoGroup();
  t.Insert(0, "a");
  t.BeginUndoGroup();  // the first group ends here
  t.Insert(1, "b");
  t.EndUndoGroup();
  t.BeginUndoGroup();
  t.EndUndoGroup();
  EXPECT_EQ(t.UndoStepCount(), 2u);
  t.Undo();
  EXPECT_EQ(t.Text(), "a");
}

TEST(TextBuffer, AnEditAfterUndoDropsTheRedo) {
  TextBuffer t;
  t.Insert(0, "a");
  t.Undo();
  t.Insert(0, "b");
  EXPECT_FALSE(t.CanRedo());
}

TEST(TextBuffer, RecordingOffLogsNothing) {
  TextBuffer t;
  t.SetUndoRecording(false);
  t.Insert(0, "abc");
  t.Erase(0, 1);
  EXPECT_FALSE(t.CanUndo());
  EXPECT_EQ(t.Text(), "bc");
}

// Taken over the bytes a string held: in its memory when the text fits (the
// same buffer), in a new one when not, the bytes shared at the start counted.
TEST(TextBuffer, TakeTextOverCountsTheBytesThatStayTheSame) {
  const std::string large(5000, 'a');
  struct Case {
    std::string held;
    size_t room;  // capacity asked for beyond the bytes held
    std::string text;
    size_t same;
  };
  const Case cases[] = {
      {"IF a\r\n\tx\r\n", 0, "IF a\r\n\tx\r\n", 10},
      {"IF a\r\n  x\r\n", 0, "IF a\r\n\tx\r\n", 6},  // shorter: the same up to the blanks
      {"abc", 0, "ab", 2},
      {"ab", 0, "abc", 2},
      {"ab", 10, "abcd", 2},  // longer, within the room
      {"", 0, "x", 0},
      {"x", 0, "", 0},
      {large, 0, large, 5000},
      {large, 0, large + "b", 5000},
      {large, 0, "b" + large, 0},
      {large + "b" + large, 0, large + "c" + large, 5000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("'" + c.held.substr(0, 20) + "' becomes '" + c.text.substr(0, 20) + "'");
    TextBuffer t(c.text);
    std::string held = c.held;
    held.reserve(held.size() + c.room);
    const char *memory = held.data();
    const bool fits = c.text.size() <= held.capacity();
    EXPECT_EQ(t.TakeTextOver(held), c.same);
    EXPECT_EQ(held, c.text);
    if (fits) {
      EXPECT_EQ(held.data(), memory);
    }
    EXPECT_EQ(t.Length(), 0u);
  }
}

TEST(TextBufferRevision, TellsTheEarliestChangeSinceARevision) {
  TextBuffer text("0123456789");
  const uint64_t loaded = text.Revision();
  EXPECT_EQ(text.EarliestChangeSince(loaded), std::nullopt);
  text.Insert(7, "ab");
  const uint64_t typed = text.Revision();
  text.Erase(3, 1);
  text.Insert(9, "c");
  EXPECT_EQ(text.EarliestChangeSince(typed), 3u);
  EXPECT_EQ(text.EarliestChangeSince(loaded), 3u);
  text.Undo();
  EXPECT_NE(text.Revision(), typed);  // the same bytes, but a revision is never given twice
  EXPECT_EQ(text.EarliestChangeSince(typed), 3u);

  // Revisions of another buffer, or one moved away, are not this text's.
  TextBuffer other("0123456789");
  EXPECT_EQ(text.EarliestChangeSince(other.Revision()), 0u);
  const uint64_t before = text.Revision();
  TextBuffer moved(std::move(text));
  EXPECT_EQ(moved.EarliestChangeSince(before), std::nullopt);
  EXPECT_EQ(text.EarliestChangeSince(before), 0u);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace sim
