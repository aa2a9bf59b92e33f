/*
 * Runs the small dialogs that ask for search text, an answer at a match or a line number. The two
 * larger ones loop: they build the box afresh from the current state, show it, wait for one input
 * and either change that state or return. What the caller passed in is left alone, so leaving with
 * Esc loses only the edits made in the dialog. Keys with a meaning of their own are tested before
 * the rest goes to the text field.
 */
#include "find_dialogs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "dialogs.h"
#include "line_field.h"
#include "sim/key_code.h"
#include "sim/key_labels.h"

namespace tui {
namespace {

constexpr size_t kMaxPattern = 254;
// Enough for the largest 32-bit line number, 4294967295.
constexpr size_t kMaxLineDigits = 10;
constexpr int kFrame = 2;
constexpr int kWidestText = 44;
constexpr char kFindLabel[] = "Find:    ";
constexpr char kReplaceLabel[] = "Replace: ";

KeyCode Key(const char *label) { return sim::KeyOfLabel(label).value_or(0); }

int TextWidth(Ui &ui) { return std::min(kWidestText, std::max(1, ui.Columns() - kFrame)); }

// The lower bound of 0 keeps the top left corner on the screen when the box is larger than the
// room for it. With 80 columns and a box 46 wide the column is 17.
Box Centered(Ui &ui, Box box) {
  box.row = std::max(0, ui.UsableRows() / 2 - box.Height() / 2);
  box.column = std::max(0, (ui.Columns() - box.Width()) / 2);
  return box;
}

// The digits of a pasted number without the blanks and line end round it;
// empty when it is no number.
std::string PastedNumber(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::string_view digits = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
  // Only blanks at the ends are forgiven: " 120\r\n" gives "120", while "12 34", "-5" and "1,200"
  // give an empty string.
  const bool number = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  return number ? std::string(digits) : std::string();
}

std::string Check(bool on) { return on ? "[x] " : "[ ] "; }

// The find and replace dialog: one field, or two with the replacement.
std::optional<FindRequest> AskFindOrReplace(Ui &ui, const FindRequest &last, bool replace) {
  std::vector<LineField> fields{LineField::Offering(kMaxPattern, last.pattern)};
  if (replace) fields.push_back(LineField::Offering(kMaxPattern, last.replacement));
  size_t active = 0;
  // A working copy: the option switches change it at once, the texts are copied in from the fields
  // only when the dialog is accepted.
  FindRequest request = last;
  const KeyCode ignoreCase = Key("ALT+C"), wholeWord = Key("ALT+W"), all = Key("ALT+A");
  for (;;) {
    Box box;
    box.title = replace ? "Replace" : "Find";
    box.width = TextWidth(ui);
    // sizeof counts the closing zero, hence the - 1. Both labels are 9 characters long, so the
    // length of the first serves for either field and for the cursor. On an 80-column terminal the
    // box is 44 wide and leaves 35 cells for the text.
    const size_t fieldWidth = static_cast<size_t>(std::max(1, box.width - static_cast<int>(sizeof kFindLabel - 1)));
    for (size_t i = 0; i < fields.size(); ++i) {
      size_t cell = 0;
      const std::string shown = fields[i].Shown(fieldWidth, &cell);
      box.lines.push_back((i == 0 ? kFindLabel : kReplaceLabel) + shown);
      if (i == active) {
        box.cursorLine = static_cast<int>(i);
        box.cursorColumn = static_cast<int>(sizeof kFindLabel - 1 + cell);
        if (fields[i].selected()) box.Mark(static_cast<int>(i), static_cast<int>(sizeof kFindLabel - 1), shown.size());
      }
    }
    box.lines.push_back(Check(request.options.ignoreCase) + "ignore case   Alt+C");
    box.lines.push_back(Check(request.options.wholeWord) + "whole words   Alt+W");
    box.lines.push_back(replace ? "Enter ask each  Alt+A all  Esc" : "Enter find  Esc cancel");
    ui.Show({Centered(ui, box)});
    const InputEvent e = ui.NextInput();
    if (e.kind == InputKind::Key) {
      if (e.key == sim::kKeyEscape) return std::nullopt;
      if (e.key == sim::kKeyEnter || (replace && e.key == all)) {
        request.pattern = fields[0].text();
        if (replace) request.replacement = fields[1].text();
        // Assigned on each acceptance, so a plain Enter clears the flag a former request may have
        // left set.
        request.all = e.key == all;
        // There is nothing to search for without a pattern, so the dialog stays open. An empty
        // replacement is accepted.
        if (request.pattern.empty()) continue;
        return request;
      }
      if (e.key == ignoreCase) {
        request.options.ignoreCase = !request.options.ignoreCase;
        continue;
      }
      if (e.key == wholeWord) {
        request.options.wholeWord = !request.options.wholeWord;
        continue;
      }
      if (e.key == sim::kKeyTab || e.key == sim::kKeyDown || e.key == sim::kKeyUp) {
        // With two fields each of these keys goes to the other one; with a single field the
        // remainder is 0 and the key is swallowed.
        active = (active + 1) % fields.size();
        continue;
      }
    }
    TakeAndTell(fields[active], e, ui);
  }
}

}  // namespace

std::optional<FindRequest> AskFind(Ui &ui, const FindRequest &last) { return AskFindOrReplace(ui, last, false); }
std::optional<FindRequest> AskReplace(Ui &ui, const FindRequest &last) { return AskFindOrReplace(ui, last, true); }

ReplaceAnswer AskReplaceThis(Ui &ui) {
  // The answer is the letter's index in "YNA", so the order of the letters and the cases must be
  // changed together. Every other result stops.
  switch (AskLetter(ui, "Replace", {"Replace this one?", "(Y)es  (N)o  (A)ll  Esc stop"}, "YNA", true)) {
    case 0: return ReplaceAnswer::Yes;
    case 1: return ReplaceAnswer::No;
    case 2: return ReplaceAnswer::All;
    default: return ReplaceAnswer::Stop;
  }
}

std::optional<uint32_t> AskLineNumber(Ui &ui, uint32_t lineCount) {
  LineField field(kMaxLineDigits);
  // The box is as wide as this text and ten digits: for 1200 lines the text takes 15 cells and the
  // box 25.
  const std::string lead = "Line (1-" + std::to_string(lineCount) + "): ";
  for (;;) {
    Box box;
    box.title = "Go to line";
    size_t cell = 0;
    box.lines.push_back(lead + field.Shown(kMaxLineDigits, &cell));
    box.width = static_cast<int>(lead.size() + kMaxLineDigits);
    box.cursorLine = 0;
    box.cursorColumn = static_cast<int>(lead.size() + cell);
    ui.Show({Centered(ui, box)});
    const InputEvent e = ui.NextInput();
    if (e.kind == InputKind::Key && e.key == sim::kKeyEscape) return std::nullopt;
    if (e.kind == InputKind::Key && e.key == sim::kKeyEnter) {
      uint32_t line = 0;
      const std::string &t = field.text();
      if (t.empty()) return std::nullopt;
      const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), line);
      // 0 and numbers too large for 32 bits keep the dialog open. A number past the last line is
      // returned as typed, so the caller has to limit it.
      if (error == std::errc() && end == t.data() + t.size() && line >= 1) return line;
      continue;
    }
    // Digits only, typed or pasted (a pasted number may come with blanks and a line end).
    if (e.kind == InputKind::Key && e.key < kScanKeyBase && e.key >= sim::kKeySpace && !std::isdigit(e.key)) continue;
    if (e.kind == InputKind::Paste) {
      // The field gets a copy of the event holding the bare digits, because the line end of a
      // copied line is no part of the number.
      InputEvent number = e;
      number.text = PastedNumber(e.text);
      if (number.text.empty()) {
        ui.Tell("paste not taken: not a line number");
        continue;
      }
      TakeAndTell(field, number, ui);
      continue;
    }
    field.Take(e);
  }
}

}  // namespace tui
