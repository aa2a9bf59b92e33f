// EditorScreen: composes the whole terminal screen from the Host's model and
// writes it once a frame (update_panels, then doupdate): row 0 the title and
// menu row; the desktop with the output of statements; the editing windows in
// their frames, placed and sized as the model says, back to front; the popups
// the library shows where it placed them; boxes of the front end on top; the
// status line on the last row. Row and column count the terminal's cells; the
// library's screen is the terminal without the status line. Text bytes are
// shown as their code page's characters, one cell each.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "box.h"
#include "code_page.h"
#include "line_cells.h"
#include "line_roles.h"
#include "sim/host.h"
#include "syntax_colours.h"

namespace tui {

struct StatusInfo {
  bool enhancementsOn = false;
  bool overwrite = false;  // typing overwrites: "Ovr" and a block cursor
  std::string lastResult;  // the last VORKCALL result typed in the command window
  std::string message;     // a passing note ("saved ORDERS.PRG")
  std::string finding;     // what the structure check finds on the cursor's line
};

class EditorScreen {
 public:
  explicit EditorScreen(sim::Host &host);
  ~EditorScreen();
  EditorScreen(const EditorScreen &) = delete;
  EditorScreen &operator=(const EditorScreen &) = delete;

  // Popups not drawn from the model (the one a chooser runs as a box).
  void SetHiddenPopup(std::optional<PopupId> popup) { hiddenPopup_ = popup; }
  // The code page the text's bytes are shown in.
  void SetCodePage(const CodePage *page) { page_ = page; }
  // Program text in colours by token, when wanted and the terminal has them.
  void StartColours(bool wanted) { colours_.Start(wanted); }
  void Paint(const StatusInfo &status, const std::vector<Box> &boxes = {});
  // The next paint rewrites every cell (the terminal's content after a
  // resize is its own).
  void RepaintAll();
  // The screen too small to edit on: says so and nothing else.
  void PaintTooSmall(int minColumns, int minRows);

  // Lines printed by statements, shown on the desktop behind the windows.
  void AddOutput(const std::string &line);

  // The front-most window covering a cell; 0 when none.
  WindowHandle WindowAt(int row, int column) const;
  // The text position under a cell inside a window's frame; none on the frame.
  std::optional<TextPos> TextPosAt(WindowHandle w, int row, int column) const;

 private:
  struct Layer;
  // Keeps the layer, front-most so far; gives it back (null stays null).
  Layer *Add(std::unique_ptr<Layer> layer);
  void ClearLayers();
  void DrawDesktop();
  void DrawWindow(const sim::EditorWindow &w, bool front);
  void DrawBox(const Box &box);
  void DrawStatus(const StatusInfo &status);
  int HorizontalOffset(const sim::EditorWindow &w, bool front);

  sim::Host &host_;
  std::vector<std::unique_ptr<Layer>> layers_;
  std::deque<std::string> output_;
  std::map<WindowHandle, int> leftCell_;  // horizontal scroll of each window
  // Asked from const queries too (a click's text position).
  mutable LineCells cells_;
  std::optional<PopupId> hiddenPopup_;
  const CodePage *page_ = nullptr;
  SyntaxColours colours_;
  LineRoles roles_;
  int cursorRow_ = -1, cursorColumn_ = -1;
};

}  // namespace tui
