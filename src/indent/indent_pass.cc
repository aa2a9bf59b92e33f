#include "indent/indent_pass.h"

#include <cstring>

#include "editor/text_bytes.h"
#include "host/state_flags.h"
#include "indent/find_keyword.h"
#include "indent/keyword_hash.h"
#include "indent/keyword_table.h"

uint32_t ColumnOf(uint32_t level, uint8_t step) {
  const uint64_t column = static_cast<uint64_t>(level) * step;
  return column > kMaxColumn ? kMaxColumn : static_cast<uint32_t>(column);
}

bool EndsWithContinuationMark(const char *line, uint32_t length) {
  const uint32_t textLength = length - LineEndLength(line, length);
  return textLength > 0 && line[textLength - 1] == kContinuationMark;
}

void NoteLineEnd(IndentState &state, bool endsWithSemicolon) {
  if (endsWithSemicolon && !state.continuation) {
    ++state.level;
    state.continuation = true;
  } else if (!endsWithSemicolon && state.continuation) {
    if (state.level > 0) --state.level;
    state.continuation = false;
  }
}

void EmitLine(IndentPass &pass, uint32_t outdentLevels) {
  const LineText &line = pass.work.line;
  if (line.Blank()) {
    if (pass.Option(kDropBlankLines.bit)) return;
  } else {
    // The area is filled with IndentChar already: moving past it indents.
    pass.written += ColumnOf(pass.state.level - outdentLevels, pass.settings.step);
  }
  const std::string_view kept = line.Blank() ? line.End() : std::string_view(line.bytes, line.count);
  std::memcpy(pass.out + pass.written, kept.data(), kept.size());
  pass.written += static_cast<uint32_t>(kept.size());
  if (line.endLength > 0) ++pass.linesWritten;  // every line end holds an LF
  // Text between TEXT and ENDTEXT is not a statement: a ";" there continues nothing.
  if (pass.state.textMode) return;
  NoteLineEnd(pass.state, EndsWithContinuationMark(line.bytes, line.count));
}

void OpenLevel(IndentPass &pass) {
  if (pass.state.level == 0) pass.state.flags |= kStructureOpen;
  EmitLine(pass);
  ++pass.state.level;
}

void CloseLevel(IndentPass &pass) {
  // A closing keyword at column 0 changes nothing.
  if (pass.state.level > 0) --pass.state.level;
  if ((pass.state.flags & kStructureOpen) && pass.state.level == 0) {
    if (pass.state.flags & kBlockScan.bit) {
      pass.stop = true;
      pass.state.flags &= static_cast<uint16_t>(~kBlockScan.bit);
    }
    pass.state.flags &= static_cast<uint16_t>(~kStructureOpen);
  }
}

void EmitOuter(IndentPass &pass) { EmitLine(pass, pass.state.level > 0 ? 1 : 0); }

void DispatchToken(IndentPass &pass, const Token &token) {
  const int keyword = token.text.empty() ? kNoKeyword : FindKeyword(token.text, KeywordHash(token.text));
  if (keyword != kNoKeyword) {
    KeywordAt(keyword).rule(pass);
  } else if (!pass.state.quiet) {
    EmitLine(pass);
  }
}
