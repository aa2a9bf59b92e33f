#include "abbrev/abbreviation_table.h"

#include <algorithm>

#include "host/block_size.h"
#include "host/host.h"
#include "library_state.h"
#include "machine/file_services.h"

namespace vorkdemo {

namespace {

// Reads the named file into a new block; false leaves no block behind.
bool ReadTable(const char *fileName) {
  FileHandle file = FileOpenRead(fileName);
  if (file == kNoFile) return false;
  int32_t size = FileSeek(file, 0, SeekFrom::End);
  bool loaded = false;
  // The limit makes the 16-bit cast below lossless: 65535 bytes pass, 65536 do not.
  if (size > 0 && static_cast<uint32_t>(size) < kTableSizeLimit && FileSeek(file, 0, SeekFrom::Start) == 0) {
    uint16_t byteCount = static_cast<uint16_t>(size);
    MemHandle block = HostAllocHandle(TableAllocationSize(byteCount));
    if (block != 0) {
      HostLockHandle(block);
      int32_t read = FileRead(file, HostHandlePtr(block), byteCount);
      HostUnlockHandle(block);
      if (read == size) {
        gLibrary.abbrev.tableHandle = block;
        gLibrary.abbrev.tableSize = byteCount;
        loaded = true;
      } else {
        HostFreeHandle(block);
      }
    }
  }
  FileClose(file);
  return loaded;
}

void FreeTable() {
  AbbrevState &abbrev = gLibrary.abbrev;
  if (abbrev.tableHandle != 0) HostFreeHandle(abbrev.tableHandle);
  abbrev.tableHandle = 0;
  abbrev.tableSize = 0;
}

}  // namespace

uint16_t TableAllocationSize(uint16_t byteCount) { return CappedBlockSize(byteCount); }

void LoadAbbreviationFile() {
  if (gLibrary.abbrev.expanding) {
    gLibrary.abbrev.pendingTableAction = PendingTableAction::Load;
    return;
  }
  FreeTable();
  // The name field is the settings'; read it only as far as it reaches.
  char name[kAbbreviationFileNameSize + 1] = {};
  // The buffer's extra zero byte ends the name even when the settings field is full.
  std::copy_n(gLibrary.settings.abbreviationFileName, kAbbreviationFileNameSize, name);
  if (ReadTable(name)) return;
  // The old table is already freed, so a failed load leaves none; clearing the name and the flag
  // makes the settings agree.
  gLibrary.settings.abbreviationFileName[0] = 0;
  ClearFlag(kExpandOnSpace);
}

void FreeAbbreviationTable() {
  if (gLibrary.abbrev.expanding) {
    gLibrary.abbrev.pendingTableAction = PendingTableAction::Free;
    return;
  }
  FreeTable();
}

void RunPendingTableAction() {
  PendingTableAction action = gLibrary.abbrev.pendingTableAction;
  // Cleared before the call, and the expanding flag must be off by now, or the action would merely
  // be noted again.
  gLibrary.abbrev.pendingTableAction = PendingTableAction::None;
  if (action == PendingTableAction::Load) LoadAbbreviationFile();
  if (action == PendingTableAction::Free) FreeAbbreviationTable();
}

}  // namespace vorkdemo
