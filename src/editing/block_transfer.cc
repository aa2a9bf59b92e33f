#include "editing/block_transfer.h"

#include <algorithm>

#include "editor/editor_access.h"
#include "editor/popups.h"
#include "host/locked_block.h"
#include "library_state.h"
#include "machine/file_services.h"

namespace vorkdemo {

namespace {
constexpr uint16_t kBlockSize = kPieceSize + kCopyTerminatorRoom;

uint16_t &Result() { return gLibrary.settings.transferResult; }
const char *FileName() { return gLibrary.settings.transferFileName; }

// Writes the cached record's selection piece by piece, advancing its start.
void WritePieces(FileHandle file, char *block) {
  EditorEnv &env = gLibrary.host.env;
  for (;;) {
    const TextPos start = env.selStart;
    const uint32_t rest = env.selEnd > start ? env.selEnd - start : 0;
    const uint32_t piece = std::min(rest, kPieceSize);
    // The empty piece after a full one has nothing to copy or write.
    if (piece > 0) {
      CopyText(start, start + piece - 1, block);
      env.selStart = start + piece;
      if (FileWrite(file, block, piece) != static_cast<int32_t>(piece)) {
        Result() = kTransferShort;
        return;
      }
    }
    if (piece < kPieceSize) return;
  }
}

// Inserts the file's size bytes at the cursor; true when all of them arrived.
bool InsertPieces(FileHandle file, uint32_t size, char *block) {
  for (;;) {
    const uint32_t piece = std::min(size, kPieceSize);
    if (FileRead(file, block, piece) != static_cast<int32_t>(piece)) {
      Result() = kTransferShort;
      return false;
    }
    if (piece > 0) InsertText(block, piece);
    size -= piece;
    if (piece < kPieceSize) return true;
  }
}

// Reads the open file into the window; true when its whole content went in.
bool ReadWholeFile(FileHandle file) {
  const int32_t size = FileSeek(file, 0, SeekFrom::End);
  // A file whose size cannot be told (a directory, say) counts as not opened.
  if (size < 0 || FileSeek(file, 0, SeekFrom::Start) != 0) {
    Result() = kTransferNoFile;
    return false;
  }
  const LockedBlock block(kBlockSize);
  if (block.data() == nullptr) {
    Result() = kTransferNoMemory;
    return false;
  }
  if (TestFlag(kDeleteAfterRead)) GoToLine(CurrentLine() + 1);
  return InsertPieces(file, static_cast<uint32_t>(size), block.data());
}
}  // namespace

void WriteBlockToFile(FileHandle (*create)(const char *name)) {
  ShowBusy();
  Result() = kTransferDone;
  if (ReadEditorEnv(kEnvDirectionRead) == 0) {
    Result() = kTransferNothing;
  } else if (const LockedBlock block(kBlockSize); block.data() == nullptr) {
    Result() = kTransferNoMemory;
  } else if (const FileHandle file = create(FileName()); file == kNoFile) {
    Result() = kTransferNoFile;
  } else {
    WritePieces(file, block.data());
    FileClose(file);
  }
  ClearFlag(kWriteBlockRequest);
  HideBusy();
}

void ReadFileIntoWindow() {
  ShowBusy();
  Result() = kTransferDone;
  if (const FileHandle file = FileOpenRead(FileName()); file == kNoFile) {
    Result() = kTransferNoFile;
  } else {
    const bool complete = ReadWholeFile(file);
    FileClose(file);
    // The file goes only once all of it stands in the window.
    if (complete && TestFlag(kDeleteAfterRead)) FileDelete(FileName());
  }
  ClearFlag(kDeleteAfterRead);
  gLibrary.host.savedPos = GetCursorPos();
  ShowSavedPos();
  ClearFlag(kReadFileRequest);
  HideBusy();
}

}  // namespace vorkdemo
