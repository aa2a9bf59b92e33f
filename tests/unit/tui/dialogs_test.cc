#include "tui/dialogs.h"

#include "tui/find_dialogs.h"
#include "tui/popup_menu.h"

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
  ScriptedUi(std::vector<InputEvent> input) : columns_(80), input_(input.begin(), input.end()) {}
  void Show(const std::vector<Box> &boxes) override { shown_ = boxes; }
  void Tell(const std::string &note) override { notes_.push_back(note); }
  const std::vector<std::string> &notes() const { return notes_; }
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
  std::vector<std::string> notes_;
};

constexpr KeyCode kEnter = 0x0D, kEscape = 0x1B;

TEST(PromptField, EnterAnswersWith13AndEscCancelsWith27) {
  ScriptedUi answered(80, "orders", kEnter);
  const script::PromptAnswer a = AskPromptField(answered, "Table");
  EXPECT_EQ(a.text, "orders");
  EXPECT_EQ(a.key, 13);
  ScriptedUi left(80, "orders", kEscape);
  const script::PromptAnswer b = AskPromptField(left, "Table");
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

InputEvent Pasted(std::string text) {
  InputEvent e = InputEvent::Of(InputKind::Paste);
  e.text = std::move(text);
  return e;
}

// A paste into a field is typed text: as much of its first line as fits, its
// bytes no keys (Esc, Enter inside it answer nothing), and a note when any of
// it did not go in.
TEST(PromptField, APasteGoesInAsTypedTextAndWhatDoesNotFitIsTold) {
  const struct {
    std::string pasted, answer;
    bool told;
  } cases[] = {
      {"orders", "orders", false},
      {"ord\x1b\x19" "ers", "ord\x1b\x19" "ers", false},
      {"orders\r\nUSE customers", "orders", true},
      {std::string(300, 'x'), std::string(254, 'x'), true},
      {"\r\norders", "", true},
  };
  for (const auto &c : cases) {
    ScriptedUi ui({InputEvent::OfKey('>'), Pasted(c.pasted), InputEvent::OfKey(kEnter)});
    const script::PromptAnswer a = AskPromptField(ui, "Table");
    EXPECT_EQ(a.text, ">" + c.answer.substr(0, 253)) << c.pasted;
    EXPECT_EQ(a.key, 13);
    EXPECT_EQ(ui.notes().size(), c.told ? 1u : 0u) << c.pasted;
  }
  ScriptedUi number({Pasted(" 120\r\n"), Pasted("12 apples"), InputEvent::OfKey(kEnter)});
  EXPECT_EQ(AskLineNumber(number, 500), 120u);
  EXPECT_EQ(number.notes(), std::vector<std::string>{"paste not taken: not a line number"});
}

// What takes no text refuses a paste with a note and goes on waiting for its answer.
TEST(Questions, APasteIsRefusedWithANoteAndTheQuestionStays) {
  ScriptedUi list({Pasted("CloseOrders"), InputEvent::OfKey(kEnter)});
  EXPECT_EQ(RunPopupMenu(list, PopupMenu({"MainMenu()", "NewOrder"}, 1, 1, 1)), 1u);
  EXPECT_EQ(list.notes(), std::vector<std::string>{kPasteRefusedByList});
  ScriptedUi question({Pasted("y"), InputEvent::OfKey('n')});
  EXPECT_FALSE(AskYesNo(question, "Save as", "Replace A.PRG?"));
  EXPECT_EQ(question.notes(), std::vector<std::string>{kPasteRefusedByQuestion});
}

}  // namespace
}  // namespace tui
