// Block file transfer between the current window and the file named in
// TransferFileName, in pieces through one host memory block: WriteBlockToFile
// and ReadFileIntoWindow. Both leave their result in TransferResult.
#pragma once

#include <cstdint>

// TransferResult codes of the two transfers.
enum TransferCode : uint16_t {
  kTransferDone = 0,
  kTransferNoFile = 1,    // not opened (read) or not created (write)
  kTransferNoMemory = 2,
  kTransferNothing = 3,   // write: empty selection
  kTransferShort = 4,     // a read or write moved fewer bytes than asked
};

void WriteBlockToFile();    // activation request, Ctrl+N, peek
void ReadFileIntoWindow();  // activation request
