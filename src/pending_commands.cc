// Placeholders for commands whose subsystems have not landed yet. Whoever
// builds a command removes its line here.
#include "host/commands.h"

CommandResult OpenBackupCopy() { return kHandled; }
CommandResult TileWindows() { return kHandled; }
CommandResult NextWindow() { return kHandled; }
CommandResult PreviousWindow() { return kHandled; }
CommandResult StoreScrap() { return kHandled; }
CommandResult ShiftLinesLeft() { return kNotHandled; }
CommandResult ShiftLinesRight() { return kNotHandled; }
CommandResult Bookmark() { return kHandled; }
CommandResult BlockCommand() { return kHandled; }
CommandResult ProcedureList() { return kHandled; }
CommandResult PeekProcedure() { return kHandled; }
CommandResult CloseWindow() { return kNotHandled; }
CommandResult InsertScrap(int) { return kNotHandled; }
void WriteScrapFile() {}
void ReadScrapFile() {}
void CreateScraps() {}
void FreeScraps() {}
void WriteBlockToFile() {}
void ReadFileIntoWindow() {}
