// One run of the engine over a chunk, and the primitives the rules are made of:
// EmitLine, OpenLevel, CloseLevel, EmitOuter and the dispatch of a token.
#pragma once

#include <cstdint>

#include "editor/text_bytes.h"
#include "indent/indent_engine.h"

// A line whose last character is this continues on the next line.
inline constexpr char kContinuationMark = ';';

// Takes a line with its line end (CR LF, LF or none).
inline bool EndsWithContinuationMark(const char *line, uint32_t length) {
  const uint32_t textLength = length - LineEndLength(line, length);
  return textLength > 0 && line[textLength - 1] == kContinuationMark;
}

struct IndentPass {
  IndentState &state;
  const IndentSettings &settings;
  IndentWork &work;
  char *out;
  uint32_t written = 0;
  uint32_t linesWritten = 0;  // line feeds among the bytes written
  bool stop = false;  // block scan closed its structure: take no further line

  bool Option(uint16_t bit) const { return (state.flags & bit) != 0; }
};

inline uint32_t ColumnOf(uint32_t level, uint8_t step) {
  const uint64_t column = static_cast<uint64_t>(level) * step;
  return column > kMaxColumn ? kMaxColumn : static_cast<uint32_t>(column);
}

// Writes the current line at the current column, or outdentLevels further out.
void EmitLine(IndentPass &pass, uint32_t outdentLevels = 0);
void OpenLevel(IndentPass &pass);
void CloseLevel(IndentPass &pass);
void EmitOuter(IndentPass &pass);
// The hash is the token's KeywordHash, which the caller has at hand.
void DispatchToken(IndentPass &pass, const Token &token, uint16_t hash);
// The continuation rule, after a line is written: a last character ";" opens one.
void NoteLineEnd(IndentState &state, bool endsWithSemicolon);
