#include "editing/case_commands.h"

#include <algorithm>

#include "editor/editor_access.h"
#include "host/host.h"
#include "library_state.h"
#include "procs/popups.h"

namespace {
constexpr uint32_t kLongestSelection = 0xFFFF;
constexpr uint32_t kBlockGrain = 16;
constexpr uint32_t kLargestBlock = 0xFFFF;

void ChangeCase(CaseChange change, char *text, uint32_t length) {
  if (change == CaseChange::Lower) {
    LowerCase(text, length);
  } else {
    UpperCase(text, length);
  }
}

void ConvertSelection(CaseChange change, uint32_t length) {
  const MemHandle block = HostAllocHandle(CaseBlockSize(length));
  if (block == 0) return;
  HostLockHandle(block);
  auto *text = static_cast<char *>(HostHandlePtr(block));
  if (text != nullptr) {
    const EditorEnv &env = gLibrary.host.env;
    CopyTextChunked(env.selStart, env.selEnd, text);
    DeleteSelection();
    ChangeCase(change, text, length);
    InsertTextChunked(text, length);
  }
  HostUnlockHandle(block);
  HostFreeHandle(block);
}
}  // namespace

uint16_t CaseBlockSize(uint32_t selectionLength) {
  // Rounding up past the grain would overflow 16 bits from 65,520 on; the
  // largest block still holds any selection we accept.
  const uint32_t rounded = selectionLength / kBlockGrain * kBlockGrain + kBlockGrain;
  return static_cast<uint16_t>(std::min(rounded, kLargestBlock));
}

CommandResult ChangeSelectionCase(CaseChange change) {
  ShowBusy();
  const uint32_t length = ReadEditorEnv(kEnvDirectionRead);
  if (length != 0 && length <= kLongestSelection) ConvertSelection(change, length);
  HideBusy();
  return kHandled;
}

CommandResult LowerCaseBlock() { return ChangeSelectionCase(CaseChange::Lower); }
CommandResult UpperCaseBlock() { return ChangeSelectionCase(CaseChange::Upper); }
