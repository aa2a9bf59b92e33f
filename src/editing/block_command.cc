#include "editing/block_command.h"

#include "editing/prefix_lines.h"
#include "editor/editor_access.h"
#include "editor/text_bytes.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
enum class BlockAction : uint8_t { None, Comment, Uncomment, Duplicate };

BlockAction ActionOf(uint8_t key) {
  switch (WithoutCaseBit(key)) {
    case 'C': return BlockAction::Comment;
    case 'U': return BlockAction::Uncomment;
    case 'D': return BlockAction::Duplicate;
    default: return BlockAction::None;
  }
}

void RunBlockAction(BlockAction action) {
  const uint32_t selection = ReadEditorEnv(kEnvDirectionRead);
  if (selection == 0 || LineOfPos(gLibrary.host.env.selEnd) > kLastPassLine) return;
  // A selection the clipboard cannot take would be paired with a stale copy.
  if (action == BlockAction::Duplicate && selection > kMaxDuplicateLength) return;
  // Copied before the marker is added, so the pasted lines come without it.
  if (action == BlockAction::Duplicate) ClipboardCopy();
  // Remembered so that commenting and uncommenting can return to this line afterwards.
  const uint32_t line = CurrentLine();
  PrefixLines(action == BlockAction::Uncomment ? PrefixDirection::Remove : PrefixDirection::Add,
              PrefixKind::Marker);
  if (action == BlockAction::Duplicate) {
    // The copy goes below the commented block, the cursor at its start.
    GoToLine(gLibrary.editing.prefix.nextLine);
    // Taken before the paste so that the cursor can be put back at the start of the copy.
    const TextPos copyStart = GetCursorPos();
    ClipboardPaste();
    SetCursorPos(copyStart);
  } else {
    GoToLine(line);
  }
  ShowSavedPos();
}
}  // namespace

CommandResult BlockCommand() {
  const BlockAction action = ActionOf(ReadKey());
  SetFlag(kBlockDuplicateMode, action == BlockAction::Duplicate);
  SetFlag(kBlockUncommentMode, action == BlockAction::Uncomment);
  if (action != BlockAction::None) RunBlockAction(action);
  ClearFlag(kBlockDuplicateMode);
  ClearFlag(kBlockUncommentMode);
  // An expansion tests this flag, so one left set here would cancel the next expansion.
  ClearFlag(kCancelExpansion);
  return kHandled;
}

}  // namespace vorkdemo
