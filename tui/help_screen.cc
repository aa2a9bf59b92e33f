/*
 * Builds the help text as plain lines and shows them in a scrolling menu. The lines come from the
 * same tables that drive the keys and the statements, so an entry added there turns up here
 * without a change. The caller supplies the lookup of current bindings, and building is kept apart
 * from showing.
 */
#include "help_screen.h"

#include <algorithm>
#include <string_view>

#include "editor_statements.h"
#include "popup_menu.h"
#include "script/statement.h"

namespace tui {
namespace {

// The longest form of the editor's own statements has 28 characters; with the indent of two and
// one blank its description starts exactly here.
constexpr size_t kFormColumn = 31;
// Where the key menu's descriptions start, behind the indent of a help line.
constexpr size_t kKeyColumn = 19;
constexpr int kScraps = 10;

std::string Heading(std::string_view title) { return std::string(title) + ":"; }

std::string Row(std::string_view left, std::string_view right, size_t column) {
  std::string line = "  " + std::string(left);
  // At least one blank parts the two texts. "ALT+1" with its indent fills 7 cells and is padded to
  // column 19; a left text reaching past the column pushes its description to the right instead of
  // being cut.
  line.resize(std::max(line.size() + 1, column), ' ');
  return line + std::string(right);
}

}  // namespace

std::vector<std::string> HelpLines(const BoundKeyOf &boundKey) {
  std::vector<std::string> lines;
  lines.push_back(Heading("The editor's keys (the library sees each first)"));
  for (const MenuKey &k : EditorKeys()) lines.push_back("  " + MenuLine(k));
  lines.push_back("");
  lines.push_back(Heading("The library's keys, as they are bound now"));
  for (const MenuKey &k : LibraryKeys()) {
    // Rows of the table without a hot key have no binding to look up.
    if (k.hotKey == kNoHotKeyRow) continue;
    const KeyCode bound = boundKey(k);
    lines.push_back("  " + MenuLine(k, bound));
    // The first hint a prefix key shows tells the whole of what it reads.
    if (const char *reads = PrefixHint(k.hotKey, 0)) {
      lines.push_back(Row("", KeyName(bound) + " then " + reads, kKeyColumn));
    }
  }
  lines.push_back("");
  lines.push_back(Heading("Scraps (F2 and a digit stores the selection)"));
  for (int n = 1; n <= kScraps; ++n) {
    // Scraps 1 to 9 go with their own digit, and the tenth with ALT+0, as 10 % 10 is 0.
    const std::string label = "ALT+" + std::to_string(n % kScraps);
    lines.push_back(Row(label, "insert scrap " + std::to_string(n), kKeyColumn));
  }
  lines.push_back("");
  lines.push_back(Heading("Statements of the command window (Ctrl+F2) and the start-up script"));
  for (const script::StatementUsage &u : kEditorStatementUsages) lines.push_back(Row(u.form, u.what, kFormColumn));
  for (const script::StatementUsage &u : script::StatementUsages()) lines.push_back(Row(u.form, u.what, kFormColumn));
  lines.push_back("");
  lines.push_back("Esc closes this window.");
  return lines;
}

void ShowHelp(Ui &ui, std::vector<std::string> lines) {
  PopupMenu menu(std::move(lines), 0, 1, 0, "Help");
  for (;;) {
    ui.Show({menu.View(ui.UsableRows())});
    const InputEvent e = ui.NextInput();
    // Pasted text has no use here and must not reach the menu.
    if (e.kind == InputKind::Paste) continue;
    if (menu.Take(e, ui.UsableRows()) != PopupMenu::Outcome::Going) return;
  }
}

}  // namespace tui
