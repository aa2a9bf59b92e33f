// The indentation engine: rewrites a chunk of whole program lines with the
// leading blanks of each line replaced by the indentation its nesting gives.
// Its state runs on from chunk to chunk within one command.
#pragma once

#include <cstdint>

#include "indent/indent_state.h"
#include "indent/line_tokenizer.h"
#include "settings/settings_state.h"

namespace vorkdemo {

// The engine's own flag bits, beside the IndentOptions bits OR-ed in.
inline constexpr uint16_t kStructureOpen = 0x0100;
inline constexpr uint16_t kFirstCasePending = 0x0200;

// Written indentation is capped here; the nesting itself is counted on.
inline constexpr uint32_t kMaxColumn = 255;

struct IndentSettings {
  uint8_t step = 1;   // IndentStep
  char fill = '\t';   // IndentChar
  uint16_t options = 0;  // IndentOptions bits, BlockScan included
  bool keepTextBodies = false;  // TEXT bodies written as they stand
};

struct EngineResult {
  uint32_t linesTaken = 0;  // since the reset
  uint16_t flags = 0;       // BlockScan clear: block scan found its closing line
  uint16_t inputTaken = 0;  // bytes of whole lines taken from the chunk
  uint32_t linesWritten = 0;  // line feeds written back into the record
};

void ResetIndentState(IndentState &state);

// Whether a line starting with keyword runs its rule: a continued statement's
// lines never do, and in a TEXT body only ENDTEXT does.
constexpr bool LineIsStatement(bool continuation, bool textMode, int keyword) {
  return !continuation && (!textMode || keyword == kKeywordEndText);
}

// Takes the record's whole lines in order and writes them back re-indented,
// each with its own line end. It stops early when the next line might not fit
// the 1,024-byte record (never before its first line) or when block scan has
// closed its structure; inputTaken tells where the next chunk starts.
EngineResult RunIndentEngine(ChunkRecord &record, const IndentSettings &settings, IndentState &state,
                             IndentWork &work);

// Accounts for a line the caller could not hand over (longer than a chunk):
// the line counts as taken and its last character carries continuation.
void PassOverLine(IndentState &state, bool endsWithSemicolon);

}  // namespace vorkdemo
