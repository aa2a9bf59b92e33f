#include "editing/bookmarks.h"

#include "editor/editor_access.h"
#include "editor/served_window_list.h"
#include "editor/text_bytes.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
constexpr uint8_t kJumpKey = 'J';
constexpr uint8_t kDefineKey = 'D';
constexpr uint8_t kFirstBookmarkKey = '1';
constexpr uint8_t kLastBookmarkKey = kFirstBookmarkKey + kBookmarksPerWindow - 1;

void DefineOrJump(uint8_t bookmarkKey) {
  const uint32_t line = CurrentLine();
  if (line > kLastBookmarkLine) return;
  // A window left out of the list (Esc, or a 33rd window) shares the first row.
  const int listed = ServedWindowPosition(gLibrary.host.currentWindow);
  const int row = listed == kNotListed ? 0 : listed;
  uint16_t &mark = gLibrary.host.bookmarks[row][bookmarkKey - kFirstBookmarkKey];
  const auto here = static_cast<uint16_t>(line);
  if (!TestFlag(kBookmarkJumpMode)) {
    mark = here;
    return;
  }
  uint16_t target = mark;
  if (mark == here) {
    target = gLibrary.editing.returnLine;
  } else {
    gLibrary.editing.returnLine = here;
  }
  GoToLine(target);
  ShowSavedPos();
}
}  // namespace

CommandResult Bookmark() {
  ClearFlag(kCancelExpansion);
  const auto action = WithoutCaseBit(ReadKey());
  SetFlag(kBookmarkJumpMode, action == kJumpKey);
  if (action != kJumpKey && action != kDefineKey) SetFlag(kCancelExpansion);
  // The bookmark key is read even after a wrong first key, so both are consumed.
  const uint8_t bookmarkKey = ReadKey();
  if (bookmarkKey < kFirstBookmarkKey || bookmarkKey > kLastBookmarkKey) SetFlag(kCancelExpansion);
  if (!TestFlag(kCancelExpansion)) DefineOrJump(bookmarkKey);
  ClearFlag(kBookmarkJumpMode);
  ClearFlag(kCancelExpansion);
  return kHandled;
}

}  // namespace vorkdemo
