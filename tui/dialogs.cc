/*
 * Puts each question to the user in a modal loop: build a Box from the current state, hand it to
 * Ui::Show, wait in Ui::NextInput, then return an answer or go round again. Nothing is kept
 * between calls, and the box is laid out anew on each turn, so it follows a changed screen size.
 * The two text dialogs edit a LineField; the questions answered by a letter all go through
 * AskLetter, which gives an index into its string of letters, so the order of those letters is
 * part of each caller's logic.
 */
#include "dialogs.h"

#include <algorithm>
#include <cctype>

#include "file_completion.h"
#include "line_field.h"
#include "sim/key_code.h"

namespace tui {
namespace {

constexpr int kFieldWidth = 30;
constexpr int kMinFieldWidth = 8;
// Columns left free for the box's frame when a width is worked out from the screen's.
constexpr int kFrame = 2;
constexpr size_t kMaxAnswer = 254;
constexpr size_t kMaxFileName = 4096;
constexpr int kFileFieldWidth = 50;
constexpr size_t kShownChoices = 8;

int CenterRow(Ui &ui) { return ui.UsableRows() / 2 - 1; }
// A box wider than the screen starts at column 0 instead of left of it.
int CenterColumn(Ui &ui, int width) { return std::max(0, (ui.Columns() - width) / 2); }

}  // namespace

script::PromptAnswer AskPromptField(Ui &ui, const std::string &prompt) {
  LineField field(kMaxAnswer);
  for (;;) {
    Box box;
    box.title = "Prompt";
    // On a narrow screen the field narrows first, then the prompt is cut, so
    // what is typed stays in view.
    const int room = std::max(1, ui.Columns() - kFrame);
    const std::string fullLead = prompt + ": ";
    // With a prompt of 10 characters the lead takes 12: a room of 78 gives the full 30, a room of
    // 38 gives 26, and a room of 18 gives the minimum of 8 and cuts the lead to 10. The inner min
    // keeps the field from growing wider than a room of less than 8.
    const int width = std::clamp(room - static_cast<int>(fullLead.size()), std::min(kMinFieldWidth, room), kFieldWidth);
    const std::string lead = fullLead.substr(0, static_cast<size_t>(std::max(0, room - width)));
    box.width = static_cast<int>(lead.size()) + width;
    size_t cursorCell = 0;
    box.lines.push_back(lead + field.Shown(static_cast<size_t>(width), &cursorCell));
    box.cursorLine = 0;
    box.cursorColumn = static_cast<int>(lead.size() + cursorCell);
    box.row = CenterRow(ui);
    box.column = CenterColumn(ui, box.Width());
    ui.Show({box});
    const InputEvent e = ui.NextInput();
    // An empty text is an answer here too, unlike in AskFileName.
    if (e.kind == InputKind::Key && e.key == sim::kKeyEnter) return {field.text(), script::kPromptEnterKey};
    if (e.kind == InputKind::Key && e.key == sim::kKeyEscape) return {"", script::kPromptEscapeKey};
    TakeAndTell(field, e, ui);
  }
}

std::optional<std::string> AskFileName(Ui &ui, const std::string &title, const std::string &initial,
                                       NameStart start) {
  LineField field = start == NameStart::Offered ? LineField::Offering(kMaxFileName, initial)
                                                : LineField(kMaxFileName, initial);
  std::vector<std::string> choices;
  for (;;) {
    Box box;
    box.title = title;
    box.width = std::min(kFileFieldWidth, std::max(1, ui.Columns() - kFrame));
    size_t cell = 0;
    const size_t width = static_cast<size_t>(box.width);
    box.lines.push_back(field.Shown(width, &cell));
    box.cursorLine = 0;
    box.cursorColumn = static_cast<int>(cell);
    if (field.selected()) box.Mark(0, 0, box.lines[0].size());
    // Of 11 choices the first 8 are listed, followed by "... 3 more".
    for (size_t i = 0; i < choices.size() && i < kShownChoices; ++i) box.lines.push_back("  " + choices[i]);
    if (choices.size() > kShownChoices) box.lines.push_back("  ... " + std::to_string(choices.size() - kShownChoices) + " more");
    box.lines.push_back("Tab completes  Enter takes  Esc cancels");
    // Moving up by half the lines keeps the box around the middle as the list of choices grows.
    box.row = CenterRow(ui) - static_cast<int>(box.lines.size()) / 2;
    box.column = CenterColumn(ui, box.Width());
    ui.Show({box});
    const InputEvent e = ui.NextInput();
    if (e.kind == InputKind::Key && e.key == sim::kKeyEscape) return std::nullopt;
    if (e.kind == InputKind::Key && e.key == sim::kKeyEnter) {
      // An empty name cannot be taken: Enter then does nothing and the dialog stays.
      if (field.text().empty()) continue;
      return field.text();
    }
    if (e.kind == InputKind::Key && e.key == sim::kKeyTab) {
      const Completion c = CompleteFileName(field.text());
      // A new field replaces the old one, so a name that was offered selected is now plain text to
      // go on from.
      field = LineField(kMaxFileName, c.text);
      choices = c.choices.size() > 1 ? c.choices : std::vector<std::string>{};
      continue;
    }
    // The choices belong to the text as it was at the last Tab, so they go once TakeAndTell
    // reports true.
    if (TakeAndTell(field, e, ui)) choices.clear();
  }
}

int AskLetter(Ui &ui, const std::string &title, std::vector<std::string> lines, std::string_view letters,
              bool low) {
  for (;;) {
    Box box;
    box.title = title;
    box.lines = lines;
    // Low on the screen keeps in view what the question is about.
    box.row = low ? std::max(0, ui.UsableRows() - box.Height()) : CenterRow(ui);
    box.column = CenterColumn(ui, box.Width());
    ui.Show({box});
    const InputEvent e = ui.NextInput();
    // A question takes no text: a paste is refused, and said so.
    if (e.kind == InputKind::Paste) ui.Tell(kPasteRefusedByQuestion);
    if (e.kind != InputKind::Key) continue;
    if (e.key == sim::kKeyEscape) return -1;
    // These codes are no characters. The cast below would keep only their low byte, which could
    // happen to match a letter.
    if (e.key >= kScanKeyBase) continue;
    // The typed key is raised to upper case but letters is not, so callers must pass capitals: "n"
    // against "YN" gives 1.
    const size_t at = letters.find(static_cast<char>(std::toupper(e.key)));
    if (at != std::string_view::npos) return static_cast<int>(at);
  }
}

bool AskYesNo(Ui &ui, const std::string &title, const std::string &question) {
  return AskLetter(ui, title, {question, "(Y)es  (N)o"}, "YN") == 0;
}

sim::CloseAnswer AskSaveChanges(Ui &ui, const std::string &windowName) {
  // Y and N answer as S and D.
  switch (AskLetter(ui, "Close", {"Save changes to " + windowName + "?", "(S)ave  (D)iscard  (C)ancel"}, "SYDNC")) {
    // The cases are indexes into "SYDNC", S and Y being 0 and 1, D and N being 2 and 3; change the
    // string and these together.
    case 0: case 1: return sim::CloseAnswer::Save;
    case 2: case 3: return sim::CloseAnswer::Discard;
    // C is 4 and Esc is -1; both leave the window open.
    default: return sim::CloseAnswer::Cancel;
  }
}

bool AskSaveOverChange(Ui &ui, const std::string &windowName) {
  return AskLetter(ui, "Changed", {windowName + " was changed by another program.", "Save over it?  (Y)es  (N)o"},
                   "YN") == 0;
}

bool AskSaveOverReadOnly(Ui &ui, const std::string &fileName) {
  return AskLetter(ui, "Read-only", {fileName + " is read-only.", "Save over it?  (Y)es  (N)o"}, "YN") == 0;
}

}  // namespace tui
