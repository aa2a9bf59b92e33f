/*
 * Makes an activated window the current one, or marks no window as served when its record can't be
 * read. For a readable window it then updates the list, carries out requests left pending in
 * flags, and resets the block range.
 */
#include "frame/window_activation.h"

#include "editing/block_transfer.h"
#include "editor/editor_access.h"
#include "editor/served_window_list.h"
#include "host/window_env.h"
#include "indent/select_structure.h"
#include "library_state.h"

namespace vorkdemo {

namespace {

void PruneClosedWindows() {
  const ServedWindowList &list = gLibrary.host.served;
  // Runs from the back because a removal closes the gap: going forward, the entry that moves into
  // slot i would be skipped.
  for (int i = list.count - 1; i >= 0; --i) {
    const WindowHandle listed = list.windows[i];
    if (!ReadWindowEnv(listed)) RemoveServedWindow(listed);
  }
}

// Requests wait for an activation because they act on the current window, so ActivateWindow sets
// that first. Of the three flags, only the go-to-line one is cleared here.
void CarryOutRequests() {
  if (TestFlag(kWriteBlockRequest)) WriteBlockToFile();
  if (TestFlag(kGoToLineRequest)) {
    GoToLine(gLibrary.settings.goToLineNumber);
    ShowSavedPos();
    ClearFlag(kGoToLineRequest);
  }
  if (TestFlag(kReadFileRequest)) ReadFileIntoWindow();
}
}  // namespace

void ActivateWindow(WindowHandle w) {
  // A window that reads as nothing keeps no earlier window's word at 0x8A either.
  gLibrary.host.env.option8A = 0;
  if (!ReadWindowEnv(w)) {
    ClearFlag(kWindowServed);
    gLibrary.host.currentWindow = 0;
    return;
  }
  // Taken before PruneClosedWindows, which calls ReadWindowEnv for the other listed windows.
  gLibrary.host.fileNameInitial = gLibrary.host.env.fileName[0];
  SetFlag(kWindowServed);
  SetFlag(kUserActivity);
  gLibrary.host.currentWindow = w;
  AddServedWindow(w);
  PruneClosedWindows();
  CarryOutRequests();
  ResetBlockRange();
}

}  // namespace vorkdemo
