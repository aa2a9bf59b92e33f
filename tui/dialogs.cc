#include "dialogs.h"

#include <algorithm>
#include <cctype>

#include "sim/key_code.h"

namespace tui {
namespace {

constexpr int kFieldWidth = 30;
constexpr int kMinFieldWidth = 8;
constexpr int kFrame = 2;
constexpr int kMaxAnswer = 254;
constexpr uint16_t kLastPrintable = 0xFF;
constexpr uint16_t kDelete = 0x7F;

int CenterRow(Ui &ui) { return ui.UsableRows() / 2 - 1; }
int CenterColumn(Ui &ui, int width) { return std::max(0, (ui.Columns() - width) / 2); }

}  // namespace

sim::PromptAnswer AskPromptField(Ui &ui, const std::string &prompt) {
  std::string text;
  size_t cursor = 0;
  for (;;) {
    Box box;
    box.title = "Prompt";
    // On a narrow screen the field narrows first, then the prompt is cut, so
    // what is typed stays in view.
    const int room = std::max(1, ui.Columns() - kFrame);
    const std::string fullLead = prompt + ": ";
    const int field = std::clamp(room - static_cast<int>(fullLead.size()), std::min(kMinFieldWidth, room), kFieldWidth);
    const std::string lead = fullLead.substr(0, static_cast<size_t>(std::max(0, room - field)));
    box.width = static_cast<int>(lead.size()) + field;
    const size_t fieldCells = static_cast<size_t>(field);
    const size_t shownFrom = cursor >= fieldCells ? cursor - fieldCells + 1 : 0;
    box.lines.push_back(lead + text.substr(shownFrom));
    box.cursorLine = 0;
    box.cursorColumn = static_cast<int>(lead.size() + cursor - shownFrom);
    box.row = CenterRow(ui);
    box.column = CenterColumn(ui, box.Width());
    ui.Show({box});
    const InputEvent e = ui.NextInput();
    if (e.kind == InputKind::Paste) {
      // A field holds one line: the paste up to its first line end.
      const std::string line = e.text.substr(0, e.text.find('\r'));
      const std::string taken = line.substr(0, static_cast<size_t>(kMaxAnswer) - text.size());
      text.insert(cursor, taken);
      cursor += taken.size();
      continue;
    }
    if (e.kind != InputKind::Key) continue;
    switch (e.key) {
      case sim::kKeyEnter: return {text, sim::kPromptEnterKey};
      case sim::kKeyEscape: return {"", sim::kPromptEscapeKey};
      case sim::kKeyBackspace:
        if (cursor > 0) text.erase(--cursor, 1);
        continue;
      case sim::kKeyDelete:
        if (cursor < text.size()) text.erase(cursor, 1);
        continue;
      case sim::kKeyLeft: cursor = cursor > 0 ? cursor - 1 : 0; continue;
      case sim::kKeyRight: cursor = std::min(text.size(), cursor + 1); continue;
      case sim::kKeyHome: cursor = 0; continue;
      case sim::kKeyEnd: cursor = text.size(); continue;
      default: break;
    }
    if (e.key >= sim::kKeySpace && e.key <= kLastPrintable && e.key != kDelete && text.size() < kMaxAnswer) {
      text.insert(cursor++, 1, static_cast<char>(e.key));
    }
  }
}

sim::CloseAnswer AskSaveChanges(Ui &ui, const std::string &windowName) {
  for (;;) {
    Box box;
    box.title = "Close";
    box.lines = {"Save changes to " + windowName + "?", "(S)ave  (D)iscard  (C)ancel"};
    box.row = CenterRow(ui);
    box.column = CenterColumn(ui, box.Width());
    ui.Show({box});
    const InputEvent e = ui.NextInput();
    if (e.kind != InputKind::Key) continue;
    if (e.key == sim::kKeyEscape) return sim::CloseAnswer::Cancel;
    switch (e.key < kScanKeyBase ? std::toupper(e.key) : 0) {
      case 'S': case 'Y': return sim::CloseAnswer::Save;
      case 'D': case 'N': return sim::CloseAnswer::Discard;
      case 'C': return sim::CloseAnswer::Cancel;
      default: break;
    }
  }
}

bool AskSaveOverChange(Ui &ui, const std::string &windowName) {
  for (;;) {
    Box box;
    box.title = "Changed";
    box.lines = {windowName + " was changed by another program.", "Save over it?  (Y)es  (N)o"};
    box.row = CenterRow(ui);
    box.column = CenterColumn(ui, box.Width());
    ui.Show({box});
    const InputEvent e = ui.NextInput();
    if (e.kind != InputKind::Key) continue;
    if (e.key == sim::kKeyEscape) return false;
    switch (e.key < kScanKeyBase ? std::toupper(e.key) : 0) {
      case 'Y': return true;
      case 'N': return false;
      default: break;
    }
  }
}

}  // namespace tui
