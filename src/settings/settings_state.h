// Settings reached through VORKCALL: numbers, texts and the append point.
#pragma once

#include <cstdint>

namespace vorkdemo {

inline constexpr int kLineBufferSize = 1024;
inline constexpr int kAbbreviationFileNameSize = 78;  // 77 characters
inline constexpr int kHeaderLineSize = 40;            // 39 characters
inline constexpr int kFileNameFieldSize = 80;         // 79 characters
inline constexpr int kPromptStatementSize = 108;

// ChunkRecord: the LineBuffer with a 16-bit length word placed before it.
struct ChunkRecord {
  uint16_t length = 0;
  char text[kLineBufferSize + 1] = {};  // LineBuffer, and room for a terminator
};

struct Settings {
  uint16_t autosaveMinutes = 5;
  uint16_t autosaveTicks = 5400;
  uint8_t indentChar = 9;
  uint8_t indentStep = 1;
  uint16_t goToLineNumber = 0;
  uint16_t transferResult = 0;
  char abbreviationFileName[kAbbreviationFileNameSize] = "VORKDEMO.EXP";
  char versLine[kHeaderLineSize] = "VORKDEMO demonstration, version 1.05";
  char authLine[kHeaderLineSize] = "Author: (set with VORKCALL 19)";
  char copyLine[kHeaderLineSize] = "Copyright (c) (set with VORKCALL 20)";
  char transferFileName[kFileNameFieldSize] = "";
  char scrapFileName[kFileNameFieldSize] = "VORKDEMO.SGS";
  char promptStatement[kPromptStatementSize] = "";
  ChunkRecord chunk;           // chunk.text is the LineBuffer
  char *appendPoint = nullptr; // null until first set: the start of promptStatement
  char *appendLimit = nullptr; // last byte the field holding appendPoint may take (its terminator)
  bool appendCut = false;      // a text command 44 stored did not fit whole
};

}  // namespace vorkdemo
