#include "editing/window_commands.h"

#include "editing/backup_copy.h"
#include "editor/editor_access.h"
#include "editor/field_text.h"
#include "editor/served_window_list.h"
#include "host/host.h"
#include "host/window_env.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
enum : uint8_t { kSideBySide = 0, kAboveEachOther = 1 };
constexpr int kTiledWindows = 2;
constexpr int16_t kTopRow = 1;  // row 0 stays free

struct Cell {
  int16_t column;
  int16_t row;
};

struct TilePlace {
  Cell origin;
  Cell size;
};

TilePlace TileOf(int index, uint8_t layout, int16_t columns, int16_t rows) {
  const auto halfColumns = static_cast<int16_t>(columns / 2);
  const auto halfRows = static_cast<int16_t>(rows / 2);
  if (layout == kSideBySide) {
    return {{static_cast<int16_t>(index == 0 ? 0 : halfColumns), kTopRow},
            {halfColumns, static_cast<int16_t>(rows - 1)}};
  }
  return {{0, static_cast<int16_t>(index == 0 ? kTopRow : halfRows + kTopRow)}, {columns, halfRows}};
}

// Puts w's cursor at the start of its line and that line in view, with w
// current for the moment.
void SettleCursor(WindowHandle w) {
  WindowHandle &current = gLibrary.host.currentWindow;
  const WindowHandle previous = current;
  current = w;
  GoToLine(CurrentLine());
  ShowSavedPos();
  current = previous;
}

// The served window before or after the current one that is still open,
// dropping closed ones from the list; the current window when there is none.
WindowHandle CycleTarget(bool backwards) {
  const WindowHandle current = gLibrary.host.currentWindow;
  const int tries = gLibrary.host.served.count;
  for (int i = 0; i < tries; ++i) {
    const WindowHandle candidate = backwards ? PreviousServedWindow(current) : NextServedWindow(current);
    if (ReadWindowEnv(candidate)) return candidate;
    RemoveServedWindow(candidate);
  }
  return current;
}

CommandResult CycleWindows(bool backwards) {
  SetFlag(kCycleBackwards, backwards);
  const WindowHandle target = CycleTarget(TestFlag(kCycleBackwards));
  if (target != 0 && target != gLibrary.host.currentWindow) HostWindowShow(target, kBringToFront);
  ClearFlag(kCycleBackwards);
  return kHandled;
}
}  // namespace

CommandResult TileWindows() {
  const ServedWindowList &served = gLibrary.host.served;
  if (served.count != kTiledWindows) return kHandled;
  const auto rows = static_cast<int16_t>(ScreenRows());
  const auto columns = static_cast<int16_t>(ScreenColumns());
  uint8_t &layout = gLibrary.editing.tilingLayout;
  for (int i = 0; i < kTiledWindows; ++i) {
    const WindowHandle w = served.windows[i];
    const TilePlace place = TileOf(i, layout, columns, rows);
    HostWindowPlace(w, place.origin.column, place.origin.row, kPlaceMove);
    HostWindowPlace(w, place.size.column, place.size.row, kPlaceSize);
    SettleCursor(w);
  }
  layout = layout == kSideBySide ? kAboveEachOther : kSideBySide;
  return kHandled;
}

CommandResult NextWindow() { return CycleWindows(false); }
CommandResult PreviousWindow() { return CycleWindows(true); }

CommandResult CloseWindow() {
  EditorEnv &env = gLibrary.host.env;
  env.fileName[0] = 0;
  env.kind = 0;
  ReadEditorEnv(kEnvDirectionRead);
  if (env.kind == 0) return kNotHandled;
  // Only the copies Ctrl+N makes are closed without asking: any other file
  // would lose its unsaved changes.
  const std::string_view fileName = FieldText(env.fileName);
  const int16_t option = FileExtension(fileName) == kBackupExtension ? kCloseWithoutAsking : kCloseAsking;
  if (CloseEditor(option) == kCloseStillOpen) return kCloseHandled;
  RemoveServedWindow(gLibrary.host.currentWindow);
  gLibrary.host.currentWindow = 0;
  return kCloseHandled;
}

}  // namespace vorkdemo
