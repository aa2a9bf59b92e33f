#include "tui/replace_action.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tui {
namespace {

struct Asked {
  std::vector<std::string> selected;  // the match in view at each question
  std::string text;
  std::optional<size_t> replaced;
};

// Replaces ab by xyz (growing the text) from the cursor, answering in turn.
Asked ReplaceFrom(TextPos cursor, std::deque<ReplaceAnswer> answers, const std::string &text = "ab ab ab ab") {
  sim::EditorWindow w(1, "T.PRG", sim::kProgramWindowKind, text);
  w.MoveCursor(cursor);
  Asked out;
  out.replaced = ReplaceAsked(w, "ab", "xyz", {}, [&] {
    out.selected.push_back(w.SelectedText() + "@" + std::to_string(w.SelectionStart()));
    const ReplaceAnswer a = answers.front();
    answers.pop_front();
    return a;
  });
  out.text = w.Text();
  return out;
}

// From the cursor round to it again; a replacement moves the matches after
// it, and none before it once the loop is round past the end.
TEST(ReplaceAsked, AsksFromTheCursorRoundAndShiftsTheMatchesAfterEachReplacement) {
  using enum ReplaceAnswer;
  const struct {
    std::deque<ReplaceAnswer> answers;
    std::vector<std::string> selected;
    std::string text;
    size_t replaced;
  } cases[] = {
      {{Yes, No, All}, {"ab@3", "ab@7", "ab@10"}, "xyz xyz ab xyz", 3},
      {{No, Yes, Yes, Yes}, {"ab@3", "ab@6", "ab@10", "ab@0"}, "xyz ab xyz xyz", 3},
      {{Yes, Stop}, {"ab@3", "ab@7"}, "ab xyz ab ab", 1},
      {{Stop}, {"ab@3"}, "ab ab ab ab", 0},
  };
  for (const auto &c : cases) {
    const Asked a = ReplaceFrom(3, c.answers);
    EXPECT_EQ(a.selected, c.selected);
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(a.replaced, c.replaced);
  }
}

TEST(ReplaceAsked, NothingMatchingAsksNothing) {
  const Asked a = ReplaceFrom(0, {}, "no match here");
  EXPECT_TRUE(a.selected.empty());
  EXPECT_EQ(a.replaced, std::nullopt);
}

TEST(ReplaceAsked, TheWholeRunIsOneUndoStep) {
  sim::EditorWindow w(1, "T.PRG", sim::kProgramWindowKind, "ab ab ab");
  EXPECT_EQ(ReplaceAsked(w, "ab", "xyz", {}, [] { return ReplaceAnswer::Yes; }), 3u);
  EXPECT_EQ(w.Text(), "xyz xyz xyz");
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.Text(), "ab ab ab");
}

}  // namespace
}  // namespace tui
