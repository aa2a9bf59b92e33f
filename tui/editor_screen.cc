/*
 * Draws the whole editor screen with curses and turns screen cells back into windows and text
 * positions. Paint rebuilds the picture each time: it drops the old panels, fills stdscr with the
 * title row and output, then stacks a panel for each window, popup, box and finally the status
 * line, in that order. Drawing code works in a rectangle's own coordinates, and Layer clips it to
 * the screen. The horizontal offsets kept per window while drawing are read again when a screen
 * cell is mapped to text, so both directions agree. The cursor place is shared too: the last drawn
 * part that sets it wins.
 */
#include "editor_screen.h"

#include <curses.h>
#include <panel.h>

#include <algorithm>
#include <memory>

#include "sim/editor_keys.h"
#include "status_line.h"
#include "text_layout.h"

namespace tui {
namespace {

constexpr size_t kMaxOutputLines = 200;
constexpr int kStatusRows = 1;
constexpr int kTitleRow = 0;
constexpr char kTitleText[] = " VORKDEMO   F10 Keys  Ctrl+F2 Command  Ctrl+F1 Next  Ctrl+E Save  Ctrl+Q Quit";
constexpr int kScrollMargin = 8;
// A frame takes one line or column on each side.
constexpr int kFrame = 2;
// DOS's end-of-file mark, shown apart from the text so it is not taken for a
// character of it.
using sim::kEndOfFileMark;
constexpr char32_t kEndOfFileGlyph = U'◄';
constexpr attr_t kEndOfFileAttribute = A_BOLD | A_UNDERLINE;

// LINES and COLS are read at each call rather than kept, so the layout follows the size curses has
// now.
int Rows() { return LINES; }
int Columns() { return COLS; }
// The rows windows and popups may use: all but the status line.
int WindowRows() { return Rows() - kStatusRows; }

// setcchar takes a null-terminated wide string, hence the two-element array.
void AddCharacter(WINDOW *win, int y, int x, char32_t character, attr_t attr) {
  const wchar_t wide[] = {static_cast<wchar_t>(character), L'\0'};
  cchar_t cell{};
  // A wide cell takes its colour pair apart from the other attributes.
  setcchar(&cell, wide, attr & ~A_COLOR, static_cast<short>(PAIR_NUMBER(attr)), nullptr);
  mvwadd_wch(win, y, x, &cell);
}

// A text byte, as the character its code page gives it.
void AddByte(WINDOW *win, int y, int x, const CodePage *page, char byte, attr_t attr) {
  AddCharacter(win, y, x, ShownCharacter(page, static_cast<uint8_t>(byte)), attr);
}


}  // namespace

// A curses window with its panel, covering the part of a rectangle that lies on
// the screen; draws in the rectangle's own coordinates and drops what falls off.
struct EditorScreen::Layer {
  WINDOW *win = nullptr;
  PANEL *panel = nullptr;
  int top = 0, left = 0;        // the rectangle's corner on the screen
  int winTop = 0, winLeft = 0;  // the window's corner on the screen
  int winRows = 0, winColumns = 0;

  // Null when no part of the rectangle is on the screen.
  static std::unique_ptr<Layer> Make(int top, int left, int height, int width, int maxRows) {
    // Clips the rectangle to the screen. With top -2 and height 10, r0 is 0 and r1 is 8, so the
    // window gets 8 rows, and the rectangle's row 2 lands in the window's row 0.
    const int r0 = std::max(top, 0), c0 = std::max(left, 0);
    const int r1 = std::min(top + height, maxRows), c1 = std::min(left + width, Columns());
    if (r1 <= r0 || c1 <= c0) return nullptr;
    // The temporary Layer is destroyed at the end of this statement, and its destructor frees
    // whatever it holds. So win and panel must still be null here and are filled in only
    // afterwards. The values follow the order of the fields.
    auto layer = std::make_unique<Layer>(Layer{nullptr, nullptr, top, left, r0, c0, r1 - r0, c1 - c0});
    layer->win = newwin(layer->winRows, layer->winColumns, r0, c0);
    if (!layer->win) return nullptr;
    // A new panel goes on top of the stack, so the order in which layers are made is the order in
    // which they cover each other.
    layer->panel = new_panel(layer->win);
    return layer;
  }
  ~Layer() {
    // The panel refers to the window, so it has to go first. Either may be null when Make stopped
    // early.
    if (panel) del_panel(panel);
    if (win) delwin(win);
  }
  // Takes a chtype, as the ACS line-drawing characters need; text goes through PutCharacter
  // instead. Gives false for a cell outside the clipped window.
  bool Put(int r, int c, chtype ch) {
    const int y = top + r - winTop, x = left + c - winLeft;
    if (y < 0 || x < 0 || y >= winRows || x >= winColumns) return false;
    mvwaddch(win, y, x, ch);
    return true;
  }
  void PutByte(int r, int c, const CodePage *page, char byte, attr_t attr) {
    PutCharacter(r, c, ShownCharacter(page, static_cast<uint8_t>(byte)), attr);
  }
  void PutCharacter(int r, int c, char32_t character, attr_t attr) {
    const int y = top + r - winTop, x = left + c - winLeft;
    if (y < 0 || x < 0 || y >= winRows || x >= winColumns) return;
    AddCharacter(win, y, x, character, attr);
  }
  // Each byte takes exactly one cell here, tabs included, and bytes from maxCells on are dropped.
  void Text(int r, int c, const CodePage *page, std::string_view text, attr_t attr, int maxCells) {
    for (size_t i = 0; i < text.size() && static_cast<int>(i) < maxCells; ++i) {
      PutByte(r, c + static_cast<int>(i), page, text[i], attr);
    }
  }
  // Needs the full size of the rectangle, not of the clipped window: sides that lie off the screen
  // are dropped by Put, so a window partly outside shows an open edge.
  void Frame(int height, int width, chtype attr) {
    Put(0, 0, ACS_ULCORNER | attr);
    Put(0, width - 1, ACS_URCORNER | attr);
    Put(height - 1, 0, ACS_LLCORNER | attr);
    Put(height - 1, width - 1, ACS_LRCORNER | attr);
    for (int c = 1; c < width - 1; ++c) {
      Put(0, c, ACS_HLINE | attr);
      Put(height - 1, c, ACS_HLINE | attr);
    }
    for (int r = 1; r < height - 1; ++r) {
      Put(r, 0, ACS_VLINE | attr);
      Put(r, width - 1, ACS_VLINE | attr);
    }
  }
  // The screen cell of (r, c), when it is on this layer.
  bool ScreenCell(int r, int c, int *y, int *x) const {
    *y = top + r;
    *x = left + c;
    // y and x are written even when the answer is false, so callers must test the result before
    // using them.
    return *y >= winTop && *x >= winLeft && *y < winTop + winRows && *x < winLeft + winColumns;
  }
};

EditorScreen::EditorScreen(sim::Host &host) : host_(host) {}
EditorScreen::~EditorScreen() { ClearLayers(); }

// Passes null through, so callers test one pointer for a rectangle that is off the screen.
// Otherwise layers_ owns the layer, and the pointer holds until ClearLayers.
EditorScreen::Layer *EditorScreen::Add(std::unique_ptr<Layer> layer) {
  if (!layer) return nullptr;
  layers_.push_back(std::move(layer));
  return layers_.back().get();
}

void EditorScreen::ClearLayers() { layers_.clear(); }

void EditorScreen::AddOutput(const std::string &line) {
  output_.push_back(line);
  while (output_.size() > kMaxOutputLines) output_.pop_front();
}

void EditorScreen::DrawDesktop() {
  werase(stdscr);
  wattrset(stdscr, A_REVERSE);
  mvwhline(stdscr, kTitleRow, 0, ' ', Columns());
  mvwaddnstr(stdscr, kTitleRow, 0, kTitleText, Columns());
  wattrset(stdscr, A_NORMAL);
  // The latest output at the bottom; a line wider than the screen wraps.
  const int first = kTitleRow + 1, last = WindowRows() - 1;
  // At least 1, as it divides below.
  const size_t width = static_cast<size_t>(std::max(1, Columns()));
  int row = last;
  for (auto it = output_.rbegin(); it != output_.rend() && row >= first; ++it) {
    // Rounds up: 200 bytes at width 80 make (200 + 79) / 80 = 3 pieces. An empty line still gets
    // one, so it shows as a blank row.
    const size_t pieces = std::max<size_t>(1, (it->size() + width - 1) / width);
    // Rows fill upwards, so the last piece of a line is drawn first: for those 200 bytes, the ones
    // from 160, then 80, then 0. A line that meets the title row loses its beginning.
    for (size_t piece = pieces; piece-- > 0 && row >= first; --row) {
      const size_t from = piece * width;
      for (size_t c = 0; c < width && from + c < it->size(); ++c) {
        AddByte(stdscr, row, static_cast<int>(c), page_, (*it)[from + c], A_NORMAL);
      }
    }
  }
}

int EditorScreen::HorizontalOffset(const sim::EditorWindow &w, bool front) {
  int &left = leftCell_[w.handle()];
  // Only the front window scrolls after its cursor; the others keep the offset they had.
  if (!front) return left;
  const int textWidth = std::max(1, w.geometry().width - kFrame);
  const sim::LineColumn lc = w.LineColumnOf(w.cursor());
  const int cell = cells_.CellOfByte(w.text(), lc.line, lc.column);
  // Scrolling left leaves up to kScrollMargin cells before the cursor: with left 14 and the cursor
  // at cell 10, left becomes 2.
  if (cell < left) left = std::max(0, cell - kScrollMargin);
  // With a text width of 40, left 0 and the cursor at cell 45, left becomes 45 - 40 + 1 + 8 = 14,
  // which puts the cursor in column 31 with 8 cells after it. The margin is capped at half the
  // width, or the cursor would leave a narrow window on the other side. This test comes second
  // because the one above can put the cursor past the right edge of such a window.
  if (cell >= left + textWidth) left = cell - textWidth + 1 + std::min(kScrollMargin, textWidth / 2);
  return left;
}

void EditorScreen::DrawWindow(const sim::EditorWindow &w, bool front) {
  const sim::WindowGeometry &g = w.geometry();
  Layer *layer = Add(Layer::Make(g.top, g.left, g.height, g.width, WindowRows()));
  if (!layer) return;
  const chtype frameAttr = front ? A_BOLD : A_NORMAL;
  layer->Frame(g.height, g.width, frameAttr);
  // Shortened from the left, as on the status line: tiled files of one folder
  // differ at their names' ends.
  constexpr int kTitleMargin = 4;  // the corners and a blank on each side
  const size_t titleRoom = static_cast<size_t>(std::max(0, g.width - kTitleMargin));
  const std::u32string title = U" " + Shortened(ShownText(w.Title(), page_), titleRoom) + U" ";
  // Centred, but not over the left corner: a width of 20 and a title of 12 with its blanks start
  // at column 4.
  const int titleAt = std::max(1, (g.width - static_cast<int>(title.size())) / 2);
  for (size_t i = 0; i < title.size() && titleAt + static_cast<int>(i) < g.width - 1; ++i) {
    layer->PutCharacter(0, titleAt + static_cast<int>(i), title[i], frameAttr);
  }

  const int textRows = g.height - kFrame;
  const int textWidth = g.width - kFrame;
  // Must come before the rows are drawn, since it may scroll the window to its cursor.
  const int leftCell = HorizontalOffset(w, front);
  const TextPos selStart = w.SelectionStart(), selEnd = w.SelectionEnd();
  const sim::TextBuffer &text = w.text();
  const std::span<const LineRoles::Tokens> roles =
      colours_.on() ? roles_.Of(text, w.viewTop(), static_cast<uint32_t>(std::max(0, textRows)), host_.LineClassifier())
                    : std::span<const LineRoles::Tokens>{};
  for (int r = 0; r < textRows; ++r) {
    const sim::LineNumber line = w.viewTop() + static_cast<sim::LineNumber>(r);
    if (line >= text.LineCount()) break;
    const TextPos start = text.LineStart(line);
    const TextPos end = text.LineContentEnd(line);
    // Only the bytes in view: each takes a cell at least, and the first may
    // start a tab's width before the window's left edge.
    const LineCells::Place first = cells_.ByteAtCell(text, line, leftCell);
    // The count is cut to the width plus one tab, so a very long line costs no more to copy than a
    // window's width. The subtraction relies on first.byte lying within the line.
    const size_t shown = std::min<size_t>(end - start - first.byte, static_cast<size_t>(std::max(0, textWidth)) + kTabWidth);
    std::string bytes(shown, '\0');
    text.CopyTo(start + static_cast<TextPos>(first.byte), static_cast<sim::ByteCount>(shown), bytes.data());
    // Null when colours are off or no tokens were given for this row; the bytes are then drawn
    // plain.
    const std::vector<sim::RoledToken> *tokens = static_cast<size_t>(r) < roles.size() ? &roles[static_cast<size_t>(r)] : nullptr;
    // Tokens run in order: skip those ending before the first byte shown.
    size_t token = !tokens ? 0
                           : static_cast<size_t>(std::partition_point(tokens->begin(), tokens->end(),
                                                                      [&](const sim::RoledToken &t) {
                                                                        // A token covers start up to but not including start
                                                                        // + length: one of 0 to 3 is skipped when the first
                                                                        // byte shown is 3. The binary search relies on the
                                                                        // tokens being in order and not overlapping.
                                                                        return t.start + t.length <= first.byte;
                                                                      }) -
                                                 tokens->begin());
    // May be less than leftCell when a tab straddles the left edge. Starting from the tab's true
    // cell keeps the widths after it right.
    int cell = first.cell;
    for (size_t k = 0; k < bytes.size() && cell < leftCell + textWidth; ++k) {
      const size_t i = first.byte + k;
      const char byte = bytes[k];
      const TextPos pos = start + static_cast<TextPos>(i);
      // The selection is half open, and it wins over colour: a selected byte is shown reversed and
      // its role is not looked up.
      attr_t attr = (pos >= selStart && pos < selEnd) ? A_REVERSE : A_NORMAL;
      if (tokens && attr == A_NORMAL) {
        while (token < tokens->size() && (*tokens)[token].start + (*tokens)[token].length <= i) ++token;
        // A byte in a gap between tokens keeps the normal attribute.
        if (token < tokens->size() && (*tokens)[token].start <= i) attr = colours_.Of((*tokens)[token].role);
      }
      // The width depends on the cell the byte starts in, as for a tab, so the running cell is
      // passed.
      const int cells = CellsOf(byte, cell);
      for (int c = 0; c < cells; ++c, ++cell) {
        // Cells outside the view are skipped but still counted, because the loop header advances
        // cell.
        if (cell < leftCell || cell >= leftCell + textWidth) continue;
        if (byte == kEndOfFileMark) {
          layer->PutCharacter(1 + r, 1 + cell - leftCell, kEndOfFileGlyph, attr | kEndOfFileAttribute);
          continue;
        }
        layer->PutByte(1 + r, 1 + cell - leftCell, page_, byte == '\t' ? ' ' : byte, attr);
      }
    }
    // A selected line end shows as one selected cell.
    if (end >= selStart && end < selEnd && line + 1 < text.LineCount() && cell >= leftCell &&
        cell < leftCell + textWidth) {
      // Makes a selected empty line visible, as it has no byte to reverse. The last line is left
      // out, having no line end.
      layer->Put(1 + r, 1 + cell - leftCell, ' ' | A_REVERSE);
    }
  }
  if (front) {
    const sim::LineColumn lc = w.LineColumnOf(w.cursor());
    // Signed, because the cursor's line may be above the view; r is then negative and the test
    // below leaves the cursor unset.
    const int r = static_cast<int>(lc.line) - static_cast<int>(w.viewTop());
    const int c = cells_.CellOfByte(text, lc.line, lc.column) - leftCell;
    int y = -1, x = -1;
    if (r >= 0 && r < textRows && c >= 0 && c < textWidth && layer->ScreenCell(1 + r, 1 + c, &y, &x)) {
      cursorRow_ = y;
      cursorColumn_ = x;
    }
  }
}

void EditorScreen::DrawBox(const Box &given) {
  // Narrower than the screen, so its frame stays whole; its lines are cut.
  Box box = given;
  if (box.Width() > Columns()) box.width = std::max(1, Columns() - kFrame);
  const int height = box.Height(), width = box.Width();
  // Kept inside the screen where it fits.
  const int top = std::max(0, std::min(box.row, WindowRows() - height));
  // Shifts the box left until it fits: at 80 columns, a box of width 30 asked for at column 60
  // goes to 50. One that cannot fit starts at 0, and the layer cuts its far side.
  const int left = std::max(0, std::min(box.column, Columns() - width));
  Layer *layer = Add(Layer::Make(top, left, height, width, WindowRows()));
  if (!layer) return;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) layer->Put(r, c, ' ');
  }
  layer->Frame(height, width, A_BOLD);
  if (!box.title.empty()) layer->Text(0, 1, page_, " " + box.title + " ", A_BOLD, width - 2);
  const int textWidth = box.TextWidth();
  for (size_t i = 0; i < box.lines.size(); ++i) {
    const bool lit = static_cast<int>(i) == box.highlight;
    const attr_t attr = lit ? A_REVERSE : A_NORMAL;
    // Fills the row first, so the bar spans the full width even when the line is shorter.
    if (lit) {
      for (int c = 0; c < textWidth; ++c) layer->Put(1 + static_cast<int>(i), 1 + c, ' ' | attr);
    }
    layer->Text(1 + static_cast<int>(i), 1, page_, box.lines[i], attr, textWidth);
    if (static_cast<int>(i) == box.markLine) {
      const std::string &line = box.lines[i];
      // The mark may run past the end of the line; those cells show as reversed blanks, up to the
      // box's text width.
      for (int c = box.markColumn; c < box.markColumn + box.markLength && c < textWidth; ++c) {
        const char byte = c < static_cast<int>(line.size()) ? line[static_cast<size_t>(c)] : ' ';
        layer->PutByte(1 + static_cast<int>(i), 1 + c, page_, byte, A_REVERSE);
      }
    }
  }
  int y = -1, x = -1;
  // A negative cursorLine means the box has no cursor. A column beyond the text is held at the
  // last cell instead of landing on the frame.
  if (box.cursorLine >= 0 && layer->ScreenCell(1 + box.cursorLine, 1 + std::min(box.cursorColumn, textWidth - 1), &y, &x)) {
    cursorRow_ = y;
    cursorColumn_ = x;
  }
}

void EditorScreen::DrawStatus(const StatusInfo &status) {
  // Clipped to Rows(), not WindowRows(): the latter ends just above this row, and Make would give
  // null.
  Layer *layer = Add(Layer::Make(Rows() - kStatusRows, 0, kStatusRows, Columns(), Rows()));
  if (!layer) return;
  StatusParts parts;
  if (const sim::EditorWindow *w = host_.windows().Front()) {
    const sim::LineColumn lc = w->LineColumnOf(w->cursor());
    // The column as the user sees it: a TAB counts the cells it takes.
    const int column = cells_.CellOfByte(w->text(), lc.line, lc.column);
    parts.name = w->Title();
    parts.modified = w->modified() && w->kind() == sim::kProgramWindowKind;
    parts.position = std::to_string(lc.line + 1) + ":" + std::to_string(column + 1);
    // Looked at on every paint, so a chmod meanwhile shows.
    if (w->kind() == sim::kProgramWindowKind && sim::IsReadOnly(w->fileName())) parts.states.push_back("read-only");
  } else {
    parts.name = "no window";
  }
  if (status.overwrite) parts.states.push_back("Ovr");
  parts.states.push_back(status.enhancementsOn ? "VORK on" : "VORK off");
  if (!status.finding.empty()) parts.notes.push_back(status.finding);
  if (!status.lastResult.empty()) parts.notes.push_back("VORKCALL " + status.lastResult);
  parts.message = status.message;
  // The line fitted below may be shorter than the screen, so the whole row is reversed first.
  for (int c = 0; c < Columns(); ++c) layer->Put(0, c, ' ' | A_REVERSE);
  const std::u32string line = FitStatusLine(parts, Columns(), page_);
  for (size_t c = 0; c < line.size(); ++c) layer->PutCharacter(0, static_cast<int>(c), line[c], A_REVERSE);
}

void EditorScreen::Paint(const StatusInfo &status, const std::vector<Box> &boxes) {
  ClearLayers();
  // -1 means that nothing has claimed the cursor yet; without this reset the place from the last
  // paint would stay.
  cursorRow_ = cursorColumn_ = -1;
  DrawDesktop();
  const WindowHandle front = host_.windows().FrontHandle();
  // Order runs from back to front, so later windows cover earlier ones; WindowAt walks it the
  // other way.
  for (WindowHandle h : host_.windows().Order()) {
    if (const sim::EditorWindow *w = host_.windows().Find(h)) DrawWindow(*w, h == front);
  }
  roles_.DropUnused();
  for (const sim::Popup *p : host_.popups().Shown()) {
    if (hiddenPopup_ == p->id) continue;
    Box box;
    box.row = p->row;
    box.column = p->column;
    for (const sim::PopupItem &item : p->items) box.lines.push_back(item.prompt);
    DrawBox(box);
  }
  // Drawn after the windows and popups, so a box covers them and its cursor replaces the front
  // window's. A box without a cursor leaves the window's showing.
  for (const Box &box : boxes) DrawBox(box);
  DrawStatus(status);
  // Refreshes stdscr and the panels into the virtual screen only; doupdate sends it to the
  // terminal. setsyx has to come between the two, as the refreshes move the virtual cursor.
  update_panels();
  if (cursorRow_ >= 0) {
    constexpr int kLineCursor = 1, kBlockCursor = 2;
    curs_set(status.overwrite ? kBlockCursor : kLineCursor);
    setsyx(cursorRow_, cursorColumn_);
  } else {
    curs_set(0);
  }
  doupdate();
}

// Draws nothing itself: the next doupdate clears the terminal and sends every cell again, whatever
// curses believes is already there.
void EditorScreen::RepaintAll() { clearok(curscr, TRUE); }

void EditorScreen::PaintTooSmall(int minColumns, int minRows) {
  // The old panels must go, or they could still cover the note at a later refresh.
  ClearLayers();
  werase(stdscr);
  const std::string note = "The terminal is " + std::to_string(Columns()) + "x" + std::to_string(Rows()) +
                           "; vork edit needs " + std::to_string(minColumns) + "x" + std::to_string(minRows) +
                           ". Enlarge it to go on.";
  mvwaddstr(stdscr, 0, 0, note.c_str());  // wraps on a narrow screen
  wnoutrefresh(stdscr);
  doupdate();
}

WindowHandle EditorScreen::WindowAt(int row, int column) const {
  const std::vector<WindowHandle> &order = host_.windows().Order();
  // Searches from the front, so where windows overlap the one the user sees is found. The frame
  // counts as part of the window.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const sim::EditorWindow *w = host_.windows().Find(*it);
    if (!w) continue;
    const sim::WindowGeometry &g = w->geometry();
    if (row >= g.top && row < g.top + g.height && column >= g.left && column < g.left + g.width) return *it;
  }
  // 0 stands for no window at this cell.
  return 0;
}

std::optional<TextPos> EditorScreen::TextPosAt(WindowHandle h, int row, int column) const {
  const sim::EditorWindow *w = host_.windows().Find(h);
  if (!w) return std::nullopt;
  const sim::WindowGeometry &g = w->geometry();
  const int r = row - g.top - 1, c = column - g.left - 1;
  // Cells on the frame hold no text, so they give no position.
  if (r < 0 || c < 0 || r >= g.height - kFrame || c >= g.width - kFrame) return std::nullopt;
  // A cell below the last line counts as on the last line. With viewTop 10 and r 2 the line is 12,
  // or 8 if the text has only 9 lines.
  const sim::LineNumber line = std::min<sim::LineNumber>(w->viewTop() + static_cast<sim::LineNumber>(r),
                                                         w->text().LineCount() - 1);
  // Uses find because this method is const and must not add an entry; a window without one is
  // taken as unscrolled. With an offset of 14, column 10 of the text area is cell 24 of the line.
  const auto left = leftCell_.find(h);
  const int cell = c + (left == leftCell_.end() ? 0 : left->second);
  const size_t byte = cells_.ByteAtCell(w->text(), line, cell).byte;
  return w->PosOf({line, static_cast<uint32_t>(byte)});
}

}  // namespace tui
