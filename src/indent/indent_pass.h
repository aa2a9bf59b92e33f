// One run of the engine over a chunk, and the primitives the rules are made of:
// EmitLine, OpenLevel, CloseLevel, EmitOuter and the dispatch of a token.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "editor/text_bytes.h"
#include "host/state_flags.h"
#include "indent/block_copy.h"
#include "indent/indent_engine.h"

namespace vorkdemo {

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

// The continuation rule, after a line is written: a last character ";" opens one.
inline void NoteLineEnd(IndentState &state, bool endsWithSemicolon) {
  if (endsWithSemicolon && !state.continuation) {
    ++state.level;
    state.continuation = true;
  } else if (!endsWithSemicolon && state.continuation) {
    if (state.level > 0) --state.level;
    state.continuation = false;
  }
}

// Whether block moves for this line stay within the input and output areas
// (the fill's blocks end before the copy's do).
inline bool RoomForBlocks(const IndentPass &pass, std::string_view kept, uint32_t column) {
  const char *input = pass.work.input;
  const std::less_equal<const char *> notAfter;
  return notAfter(input, kept.data()) && notAfter(kept.data() + kept.size() + kBlockSlack, input + kLineBufferSize) &&
         pass.written + column + kept.size() + kBlockSlack <= kLineBufferSize;
}

// Writes the current line at the current column, or outdentLevels further out.
// Inline: most lines of a program are written from the engine's loop here.
inline void EmitLine(IndentPass &pass, uint32_t outdentLevels = 0) {
  const LineText &line = pass.work.line;
  if (line.Blank() && pass.Option(kDropBlankLines.bit)) return;
  const uint32_t column = line.Blank() ? 0 : ColumnOf(pass.state.level - outdentLevels, pass.settings.step);
  const std::string_view kept = line.Blank() ? line.End() : std::string_view(line.bytes, line.count);
  char *to = pass.out + pass.written;
  const auto length = static_cast<uint32_t>(kept.size());
  if (RoomForBlocks(pass, kept, column)) {
    FillInBlocks(to, pass.settings.fill, column);
    CopyInBlocks(to + column, kept.data(), length);
  } else {
    std::memset(to, pass.settings.fill, column);
    std::memcpy(to + column, kept.data(), length);
  }
  pass.written += column + length;
  if (line.endLength > 0) ++pass.linesWritten;  // every line end holds an LF
  // So does every fill character when IndentChar is a line feed: the host
  // counts those lines too.
  if (pass.settings.fill == kLineFeed) pass.linesWritten += column;
  // Text between TEXT and ENDTEXT is not a statement: a ";" there continues nothing.
  if (pass.state.textMode) return;
  const std::string_view text = line.Text();
  NoteLineEnd(pass.state, !text.empty() && text.back() == kContinuationMark);
}

void OpenLevel(IndentPass &pass);
void CloseLevel(IndentPass &pass);
void EmitOuter(IndentPass &pass);
// The hash is the token's KeywordHash, which the caller has at hand.
void DispatchToken(IndentPass &pass, const Token &token, uint16_t hash);

}  // namespace vorkdemo
