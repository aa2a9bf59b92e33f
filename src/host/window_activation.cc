/*
 * Makes a window current if the host reports a file name for it, and otherwise leaves no window
 * served. A served window joins the list before closed ones are pruned and waiting requests are
 * carried out. The environment reads share one record, so each overwrites the last.
 */
#include "host/window_activation.h"

#include "editor/editor_access.h"
#include "host/commands.h"
#include "host/host.h"
#include "host/served_window_list.h"
#include "library_state.h"

namespace {

// Reads w's environment into the shared record with the fields we test cleared
// first, since the host fills in nothing for a closed window.
bool HasFileName(WindowHandle w, bool clearOptions) {
  EditorEnv &env = gLibrary.host.env;
  env.fileName[0] = 0;
  if (clearOptions) env.option8A = 0;
  env.optionB0 = 0;
  env.kind = 0;
  HostEditorEnv(w, &env, kEnvDirectionRead);
  return env.fileName[0] != 0;
}

void PruneClosedWindows() {
  const ServedWindowList &list = gLibrary.host.served;
  // Runs from the end, so a removal cannot shift entries still to be visited.
  for (int i = list.count - 1; i >= 0; --i) {
    const WindowHandle listed = list.windows[i];
    if (!HasFileName(listed, false)) RemoveServedWindow(listed);
  }
}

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
  if (!HasFileName(w, true)) {
    ClearFlag(kWindowServed);
    gLibrary.host.currentWindow = 0;
    return;
  }
  // Taken before PruneClosedWindows reads other windows into the same record.
  gLibrary.host.fileNameInitial = gLibrary.host.env.fileName[0];
  SetFlag(kWindowServed);
  SetFlag(kUserActivity);
  gLibrary.host.currentWindow = w;
  AddServedWindow(w);
  PruneClosedWindows();
  CarryOutRequests();
  ResetBlockRange();
}
