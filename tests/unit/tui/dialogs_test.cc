#include "tui/dialogs.h"

#include <gtest/gtest.h>

#include <deque>

namespace tui {
namespace {

// Answers with queued keys and keeps the last boxes shown.
class ScriptedUi : public Ui {
 public:
  ScriptedUi(int columns, std::string typed, KeyCode last) : columns_(columns) {
    for (char c : typed) input_.push_back(InputEvent::OfKey(static_cast<unsigned char>(c)));
    input_.push_back(InputEvent::OfKey(last));
  }
  void Show(const std::vector<Box> &boxes) override { shown_ = boxes; }
  InputEvent NextInput() override {
    const InputEvent e = input_.front();
    input_.pop_front();
    return e;
  }
  int UsableRows() const override { return 24; }
  int Columns() const override { return columns_; }
  const std::vector<Box> &shown() const { return shown_; }

 private:
  int columns_;
  std::deque<InputEvent> input_;
  std::vector<Box> shown_;
};

constexpr KeyCode kEnter = 0x0D, kEscape = 0x1B;

TEST(PromptField, EnterAnswersWith13AndEscCancelsWith27) {
  ScriptedUi answered(80, "orders", kEnter);
  const sim::PromptAnswer a = AskPromptField(answered, "Table");
  EXPECT_EQ(a.text, "orders");
  EXPECT_EQ(a.key, 13);
  ScriptedUi left(80, "orders", kEscape);
  const sim::PromptAnswer b = AskPromptField(left, "Table");
  EXPECT_EQ(b.text, "");
  EXPECT_EQ(b.key, 27);
}

// On the narrowest screen the editor runs on, a long prompt and a long answer
// still leave the box, and the cursor at the end of what is typed, on it.
TEST(PromptField, FitsANarrowScreenWithTheCursorOnIt) {
  constexpr int kColumns = 40;
  const std::string typed(60, 'x');
  for (const std::string &prompt : {std::string("Table"), std::string("Procedure name"), std::string(50, 'P')}) {
    ScriptedUi typing(kColumns, typed, kEnter);
    EXPECT_EQ(AskPromptField(typing, prompt).text, typed);
    ASSERT_EQ(typing.shown().size(), 1u);
    const Box &box = typing.shown()[0];
    EXPECT_LE(box.Width(), kColumns) << prompt;
    EXPECT_LT(box.cursorColumn, box.TextWidth()) << prompt;
    EXPECT_EQ(box.lines[0].size(), static_cast<size_t>(box.cursorColumn)) << prompt;
  }
}

}  // namespace
}  // namespace tui
