// The hot-key commands the HotKeyTable binds, and the library routines that
// other subsystems call across their borders. Each is defined by the subsystem
// that owns it.
#pragma once

#include <cstdint>

using CommandResult = uint16_t;
inline constexpr CommandResult kHandled = 0xFF;
inline constexpr CommandResult kNotHandled = 0;

// hot-key commands
CommandResult DeleteLine();
CommandResult OpenBackupCopy();
CommandResult LowerCaseBlock();
CommandResult UpperCaseBlock();
CommandResult TileWindows();
CommandResult NextWindow();
CommandResult PreviousWindow();
CommandResult ReindentLines();
CommandResult ExpansionAtCursor();
CommandResult StoreScrap();
CommandResult ShiftLinesLeft();
CommandResult ShiftLinesRight();
CommandResult Bookmark();
CommandResult BlockCommand();
CommandResult CaptureLine();
CommandResult SelectStructure();
CommandResult ProcedureList();
CommandResult PeekProcedure();
CommandResult CloseWindow();
CommandResult InsertScrap(int scrapNumber);  // 1..10, routed from Alt+digit

// routines reached from VORKCALL, activation and lifecycle
void LoadAbbreviationFile();  // VORKCALL 2
void FreeAbbreviationTable(); // VORKOFF
void WriteScrapFile();        // VORKCALL 27, result in TransferResult
void ReadScrapFile();         // VORKCALL 28, result in TransferResult
void CreateScraps();          // VORKON
void FreeScraps();            // VORKOFF
void WriteBlockToFile();      // activation request, Ctrl+N, peek
void ReadFileIntoWindow();    // activation request
void ResetBlockRange();       // activation
