// Placeholders for commands whose subsystems have not landed yet. Whoever
// builds a command removes its line here.
#include "host/commands.h"

CommandResult OpenBackupCopy() { return kHandled; }
CommandResult TileWindows() { return kHandled; }
CommandResult NextWindow() { return kHandled; }
CommandResult PreviousWindow() { return kHandled; }
CommandResult ProcedureList() { return kHandled; }
CommandResult PeekProcedure() { return kHandled; }
CommandResult CloseWindow() { return kNotHandled; }
void WriteBlockToFile() {}
void ReadFileIntoWindow() {}
