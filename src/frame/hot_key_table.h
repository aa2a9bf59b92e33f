// HotKeyTable: the keys the library takes over, each bound to a fixed command.
// The keys are settings (gLibrary.frame.hotKeys); the bindings are fixed. To add
// a hot key, name its row in kit/hot_keys.h and add the row here at that place.
#pragma once

#include <array>

#include "abbrev/expansion_at_cursor.h"
#include "editing/backup_copy.h"
#include "editing/block_command.h"
#include "editing/bookmarks.h"
#include "editing/case_commands.h"
#include "editing/line_commands.h"
#include "editing/prefix_lines.h"
#include "editing/scraps.h"
#include "editing/window_commands.h"
#include "indent/reindent_lines.h"
#include "indent/select_structure.h"
#include "kit/hot_keys.h"
#include "kit/kit_types.h"
#include "procs/peek_procedure.h"
#include "procs/proc_list.h"

namespace vorkdemo {

inline constexpr int kNoHotKey = -1;

using HotKeyCommand = CommandResult (*)();

struct HotKeyBinding {
  HotKeyRow row;
  KeyCode defaultKey;
  HotKeyCommand command;
};

inline constexpr std::array<HotKeyBinding, kHotKeyCount> kHotKeyBindings{{
    {kHotKeyDeleteLine, 0x2019, DeleteLine},              // Ctrl+Y
    {kHotKeyOpenBackupCopy, 0x200E, OpenBackupCopy},      // Ctrl+N
    {kHotKeyLowerCaseBlock, 0x200C, LowerCaseBlock},      // Ctrl+L
    {kHotKeyUpperCaseBlock, 0x2015, UpperCaseBlock},      // Ctrl+U
    {kHotKeyTileWindows, 0x2008, TileWindows},            // Ctrl+H
    {kHotKeyNextWindow, 0x218A, NextWindow},              // Ctrl+F12
    {kHotKeyPreviousWindow, 0x2189, PreviousWindow},      // Ctrl+F11
    {kHotKeyReindentLines, 0x2009, ReindentLines},        // Ctrl+I
    {kHotKeyExpansionAtCursor, 0x2014, ExpansionAtCursor},// Ctrl+T
    {kHotKeyStoreScrap, 0x013C, StoreScrap},              // F2
    {kHotKeyShiftLinesLeft, 0x2173, ShiftLinesLeft},      // Ctrl+Left
    {kHotKeyShiftLinesRight, 0x2174, ShiftLinesRight},    // Ctrl+Right
    {kHotKeyBookmark, 0x2002, Bookmark},                  // Ctrl+B
    {kHotKeyBlockCommand, 0x200B, BlockCommand},          // Ctrl+K
    {kHotKeyCaptureLine, 0x2160, CaptureLine},            // Ctrl+F3
    {kHotKeySelectStructure, 0x2013, SelectStructure},    // Ctrl+S
    {kHotKeyProcedureList, 0x1187, ProcedureList},        // Shift+F11
    {kHotKeyPeekProcedure, 0x1188, PeekProcedure},        // Shift+F12, fixed
    {kHotKeyCloseWindow, 0x2017, CloseWindow},            // Ctrl+W, fixed
}};

// Each row stands at its own place, so a row moved in one table and not the
// other fails to compile.
constexpr bool RowsInPlace() {
  for (int i = 0; i < kHotKeyCount; ++i) {
    if (kHotKeyBindings[i].row != i) return false;
  }
  return true;
}
static_assert(RowsInPlace());

constexpr std::array<KeyCode, kHotKeyCount> DefaultHotKeys() {
  std::array<KeyCode, kHotKeyCount> keys{};
  for (int i = 0; i < kHotKeyCount; ++i) keys[i] = kHotKeyBindings[i].defaultKey;
  return keys;
}

// Table index of the first entry holding key, or kNoHotKey.
int FindHotKey(KeyCode key);

}  // namespace vorkdemo
