// HotKeyTable: the keys the library takes over, each bound to a fixed command.
// The keys are settings (gLibrary.frame.hotKeys); the bindings are fixed. To add
// a hot key, add a row here and raise kHotKeyCount.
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
#include "kit/kit_types.h"
#include "procs/peek_procedure.h"
#include "procs/proc_list.h"

inline constexpr int kHotKeyCount = 19;
inline constexpr int kNoHotKey = -1;

using HotKeyCommand = CommandResult (*)();

struct HotKeyBinding {
  KeyCode defaultKey;
  HotKeyCommand command;
};

inline constexpr std::array<HotKeyBinding, kHotKeyCount> kHotKeyBindings{{
    {0x2019, DeleteLine},         // Ctrl+Y
    {0x200E, OpenBackupCopy},     // Ctrl+N
    {0x200C, LowerCaseBlock},     // Ctrl+L
    {0x2015, UpperCaseBlock},     // Ctrl+U
    {0x2008, TileWindows},        // Ctrl+H
    {0x218A, NextWindow},         // Ctrl+F12
    {0x2189, PreviousWindow},     // Ctrl+F11
    {0x2009, ReindentLines},      // Ctrl+I
    {0x2014, ExpansionAtCursor},  // Ctrl+T
    {0x013C, StoreScrap},         // F2
    {0x2173, ShiftLinesLeft},     // Ctrl+Left
    {0x2174, ShiftLinesRight},    // Ctrl+Right
    {0x2002, Bookmark},           // Ctrl+B
    {0x200B, BlockCommand},       // Ctrl+K
    {0x2160, CaptureLine},        // Ctrl+F3
    {0x2013, SelectStructure},    // Ctrl+S
    {0x1187, ProcedureList},      // Shift+F11
    {0x1188, PeekProcedure},      // Shift+F12, fixed
    {0x2017, CloseWindow},        // Ctrl+W, fixed
}};

constexpr std::array<KeyCode, kHotKeyCount> DefaultHotKeys() {
  std::array<KeyCode, kHotKeyCount> keys{};
  for (int i = 0; i < kHotKeyCount; ++i) keys[i] = kHotKeyBindings[i].defaultKey;
  return keys;
}

// Table index of the first entry holding key, or kNoHotKey.
int FindHotKey(KeyCode key);
