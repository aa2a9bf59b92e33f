// ScrapFile: the ten scraps on disk, written by VORKCALL 27 and read back by 28.
// Layout, all words 16-bit little-endian: a check word (the sum of the ten
// lengths, modulo 65536), the ten lengths (scrap 1 first), then each scrap's
// bytes in turn, with no separator.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "editing/editing_state.h"

namespace vorkdemo {

inline constexpr uint32_t kScrapFileHeaderSize = 2 + 2 * kScrapCount;  // 22

using ScrapLengths = std::array<uint16_t, kScrapCount>;
using ScrapFileHeader = std::array<uint8_t, kScrapFileHeaderSize>;

// TransferResult codes of the two commands.
enum ScrapFileResult : uint16_t {
  kScrapFileDone = 0,
  kScrapFileNotOpened = 1,       // creating (write) or opening (read) failed
  kScrapFileHeaderShort = 2,     // the header was not written or read in full
  kScrapFileBadCheckWord = 3,    // read: the check word does not match the lengths
  kScrapFileNoMemory = 4,        // read: no block for a scrap (or a length no block can hold)
  kScrapFileScrapShort = 5,      // read: a scrap's bytes did not arrive in full
  kScrapFileScrapNotWritten = 6, // write: a scrap's bytes were not written in full
};

uint16_t ScrapCheckWord(const ScrapLengths &lengths);
ScrapFileHeader EncodeScrapFileHeader(const ScrapLengths &lengths);
// The lengths, or none when the check word does not match them.
std::optional<ScrapLengths> DecodeScrapFileHeader(const ScrapFileHeader &header);

void WriteScrapFile();  // VORKCALL 27, result in TransferResult
void ReadScrapFile();   // VORKCALL 28, result in TransferResult

}  // namespace vorkdemo
