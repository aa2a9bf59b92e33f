#include "editing/scrap_file.h"

#include "editing/scraps.h"
#include "host/locked_block.h"
#include "library_state.h"
#include "machine/file_services.h"

namespace vorkdemo {

namespace {
constexpr uint32_t kCheckWordOffset = 0;
constexpr uint32_t kLengthsOffset = 2;
constexpr uint32_t kWordSize = 2;
constexpr unsigned kByteBits = 8;
constexpr uint16_t kByteMask = 0xFF;

uint16_t WordAt(const ScrapFileHeader &header, uint32_t offset) {
  return static_cast<uint16_t>(header[offset] | header[offset + 1] << kByteBits);
}

void PutWord(ScrapFileHeader &header, uint32_t offset, uint16_t word) {
  header[offset] = static_cast<uint8_t>(word & kByteMask);
  header[offset + 1] = static_cast<uint8_t>(word >> kByteBits);
}

ScrapLengths CurrentLengths() {
  ScrapLengths lengths{};
  for (int i = 0; i < kScrapCount; ++i) lengths[i] = gLibrary.editing.scraps[i].length;
  return lengths;
}

bool WriteScrapBytes(FileHandle file, const Scrap &scrap) {
  if (scrap.length == 0) return true;
  const LockedHandle block(scrap.handle);
  const int32_t written = block.data() != nullptr ? FileWrite(file, block.data(), scrap.length) : -1;
  return written == scrap.length;
}

uint16_t WriteScraps(FileHandle file) {
  const ScrapFileHeader header = EncodeScrapFileHeader(CurrentLengths());
  if (FileWrite(file, header.data(), kScrapFileHeaderSize) != static_cast<int32_t>(kScrapFileHeaderSize)) {
    return kScrapFileHeaderShort;
  }
  // A full disk must not pass for a saved file.
  for (const Scrap &scrap : gLibrary.editing.scraps) {
    if (!WriteScrapBytes(file, scrap)) return kScrapFileScrapNotWritten;
  }
  return kScrapFileDone;
}

// Fills one scrap with its length of bytes from the file. A scrap never
// claims more than it holds, and the file is left at the next scrap's bytes:
// once that cannot be kept, the later scraps stay empty.
uint16_t ReadScrap(FileHandle file, Scrap &scrap, uint16_t length, bool &inStep) {
  scrap.length = 0;
  // The block comes first, so a later failure for want of memory is still
  // told, and an empty scrap gives up a large block.
  if (!ReserveScrapBlock(scrap, length)) {
    inStep = inStep && FileSeek(file, length, SeekFrom::Current) >= 0;
    return kScrapFileNoMemory;
  }
  if (length == 0) return kScrapFileDone;
  if (!inStep) return kScrapFileScrapShort;
  const LockedHandle block(scrap.handle);
  const int32_t got = block.data() != nullptr ? FileRead(file, block.data(), length) : -1;
  if (got > 0) scrap.length = static_cast<uint16_t>(got);
  if (got == length) return kScrapFileDone;
  // Whatever follows would be read from the wrong place.
  inStep = false;
  return kScrapFileScrapShort;
}

uint16_t ReadScraps(FileHandle file) {
  ScrapFileHeader header{};
  if (FileRead(file, header.data(), kScrapFileHeaderSize) != static_cast<int32_t>(kScrapFileHeaderSize)) {
    return kScrapFileHeaderShort;
  }
  const std::optional<ScrapLengths> lengths = DecodeScrapFileHeader(header);
  if (!lengths) return kScrapFileBadCheckWord;
  uint16_t result = kScrapFileDone;
  bool inStep = true;
  for (int i = 0; i < kScrapCount; ++i) {
    const uint16_t code = ReadScrap(file, gLibrary.editing.scraps[i], (*lengths)[i], inStep);
    if (code != kScrapFileDone) result = code;
  }
  return result;
}

// Opens the scrap file one way, runs the command's body on it, keeps its code.
void RunOnScrapFile(FileHandle (*open)(const char *name), uint16_t (*body)(FileHandle file)) {
  Settings &settings = gLibrary.settings;
  const FileHandle file = open(settings.scrapFileName);
  if (file == kNoFile) {
    settings.transferResult = kScrapFileNotOpened;
    return;
  }
  settings.transferResult = body(file);
  FileClose(file);
}
}  // namespace

uint16_t ScrapCheckWord(const ScrapLengths &lengths) {
  uint16_t sum = 0;
  for (const uint16_t length : lengths) sum = static_cast<uint16_t>(sum + length);
  return sum;
}

ScrapFileHeader EncodeScrapFileHeader(const ScrapLengths &lengths) {
  ScrapFileHeader header{};
  PutWord(header, kCheckWordOffset, ScrapCheckWord(lengths));
  for (int i = 0; i < kScrapCount; ++i) PutWord(header, kLengthsOffset + i * kWordSize, lengths[i]);
  return header;
}

std::optional<ScrapLengths> DecodeScrapFileHeader(const ScrapFileHeader &header) {
  ScrapLengths lengths{};
  for (int i = 0; i < kScrapCount; ++i) lengths[i] = WordAt(header, kLengthsOffset + i * kWordSize);
  if (ScrapCheckWord(lengths) != WordAt(header, kCheckWordOffset)) return std::nullopt;
  return lengths;
}

void WriteScrapFile() { RunOnScrapFile(FileCreate, WriteScraps); }
void ReadScrapFile() { RunOnScrapFile(FileOpenRead, ReadScraps); }

}  // namespace vorkdemo
