/* The library's hot keys, one row each, in the order of its hot-key table.
   The stand-in's key menu lists them in this order too, so a row moved here
   moves everywhere or fails to compile. */
#ifndef VORK_KIT_HOT_KEYS_H
#define VORK_KIT_HOT_KEYS_H

enum HotKeyRow {
  kHotKeyDeleteLine,
  kHotKeyOpenBackupCopy,
  kHotKeyLowerCaseBlock,
  kHotKeyUpperCaseBlock,
  kHotKeyTileWindows,
  kHotKeyNextWindow,
  kHotKeyPreviousWindow,
  kHotKeyReindentLines,
  kHotKeyExpansionAtCursor,
  kHotKeyStoreScrap,
  kHotKeyShiftLinesLeft,
  kHotKeyShiftLinesRight,
  kHotKeyBookmark,
  kHotKeyBlockCommand,
  kHotKeyCaptureLine,
  kHotKeySelectStructure,
  kHotKeyProcedureList,
  kHotKeyPeekProcedure, /* fixed */
  kHotKeyCloseWindow,   /* fixed */
  kHotKeyCount
};

#endif
