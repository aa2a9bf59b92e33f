// Block file transfer between the current window and the file named in
// TransferFileName, in pieces through one host memory block: WriteBlockToFile
// and ReadFileIntoWindow. Both leave their result in TransferResult.
#pragma once

#include <cstdint>

#include "machine/file_services.h"

namespace vorkdemo {

// TransferResult codes of the two transfers.
enum TransferCode : uint16_t {
  kTransferDone = 0,
  kTransferNoFile = 1,    // not opened (read) or not created (write)
  kTransferNoMemory = 2,
  kTransferNothing = 3,   // write: empty selection
  kTransferShort = 4,     // a read or write moved fewer bytes than asked
};

// create makes the file: FileCreate writes where the name leads, FileCreateOwn
// gives the name a file of its own (the backup copy, which is no link's target).
void WriteBlockToFile(FileHandle (*create)(const char *name) = FileCreate);  // activation request, Ctrl+N, peek
void ReadFileIntoWindow();  // activation request

}  // namespace vorkdemo
