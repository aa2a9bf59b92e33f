#include "indent/indent_pass.h"

#include <cstring>

#include "host/state_flags.h"
#include "indent/block_copy.h"
#include "indent/find_keyword.h"

void NoteLineEnd(IndentState &state, bool endsWithSemicolon) {
  if (endsWithSemicolon && !state.continuation) {
    ++state.level;
    state.continuation = true;
  } else if (!endsWithSemicolon && state.continuation) {
    if (state.level > 0) --state.level;
    state.continuation = false;
  }
}

namespace {

// Whether block moves for this line stay within the input and output areas.
bool RoomForBlocks(const IndentPass &pass, std::string_view kept, uint32_t column) {
  const char *input = pass.work.input;
  return kept.data() >= input && kept.data() + kept.size() + kBlockSlack <= input + kLineBufferSize &&
         pass.written + column + kept.size() + 2 * kBlockSlack <= kLineBufferSize;
}

}  // namespace

void EmitLine(IndentPass &pass, uint32_t outdentLevels) {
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

void DispatchToken(IndentPass &pass, const Token &token, uint16_t hash) {
  const int keyword = token.text.empty() ? kNoKeyword : FindKeyword(token.text, hash);
  if (keyword != kNoKeyword) {
    KeywordAt(keyword).rule(pass);
  } else if (!pass.state.quiet) {
    EmitLine(pass);
  }
}
