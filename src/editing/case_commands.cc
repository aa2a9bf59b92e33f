#include "editing/case_commands.h"

#include "editor/editor_access.h"
#include "editor/popups.h"
#include "host/block_size.h"
#include "host/locked_block.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
constexpr uint32_t kLongestSelection = 0xFFFF;

void ChangeCase(CaseChange change, char *text, uint32_t length) {
  if (change == CaseChange::Lower) {
    LowerCase(text, length);
  } else {
    UpperCase(text, length);
  }
}

void ConvertSelection(CaseChange change, uint32_t length) {
  const LockedBlock block(CaseBlockSize(length));
  char *text = block.data();
  // Without a block the routine ends before DeleteSelection, so the text stays in the window.
  if (text == nullptr) return;
  const EditorEnv &env = gLibrary.host.env;
  CopyTextChunked(env.selStart, env.selEnd, text);
  DeleteSelection();
  ChangeCase(change, text, length);
  InsertTextChunked(text, length);
}
}  // namespace

// From 65,520 on the largest block still holds any selection we accept.
uint16_t CaseBlockSize(uint32_t selectionLength) { return CappedBlockSize(selectionLength); }

CommandResult ChangeSelectionCase(CaseChange change) {
  ShowBusy();
  const uint32_t length = ReadEditorEnv(kEnvDirectionRead);
  if (length != 0 && length <= kLongestSelection) ConvertSelection(change, length);
  HideBusy();
  return kHandled;
}

CommandResult LowerCaseBlock() { return ChangeSelectionCase(CaseChange::Lower); }
CommandResult UpperCaseBlock() { return ChangeSelectionCase(CaseChange::Upper); }

}  // namespace vorkdemo
