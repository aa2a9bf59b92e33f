#include "indent/indent_engine.h"

#include <cstring>

#include "editor/text_bytes.h"
#include "indent/find_keyword.h"
#include "indent/indent_pass.h"

namespace vorkdemo {

namespace {

// The keyword the line's first token stands for, or kNoKeyword; the engine
// cuts that token only where it may be one.
int LineKeyword(const TokenList &tokens) {
  if (tokens.count == 0) return kNoKeyword;
  const Token first = FirstToken(tokens);
  return first.text.empty() ? kNoKeyword : FindKeyword(first.text, tokens.firstHash);
}

// In text mode only ENDTEXT counts (a word that merely shares its hash is no
// keyword, so its line is written as any other of the body).
void HandleLine(IndentPass &pass, int keyword) {
  if (keyword == kNoKeyword || !LineIsStatement(pass.state.continuation, pass.state.textMode, keyword)) {
    EmitLine(pass);
  } else {
    KeywordAt(keyword).rule(pass);
  }
}

// A line too long to tokenize is written as it stands.
void PassThrough(IndentPass &pass, const char *line, uint32_t length) {
  std::memcpy(pass.out + pass.written, line, length);
  pass.written += length;
  if (LineEndLength(line, length) > 0) ++pass.linesWritten;
  if (pass.state.textMode) return;
  NoteLineEnd(pass.state, EndsWithContinuationMark(line, length));
}

// A line of a TEXT body that the settings keep: the program writes it out as
// it stands, leading blanks included.
bool KeptAsItStands(const IndentPass &pass, int keyword) {
  return pass.settings.keepTextBodies && pass.state.textMode && keyword != kKeywordEndText;
}

uint32_t LineLength(const char *from, uint32_t remaining) {
  const void *lineFeed = std::memchr(from, kLineFeed, remaining);
  return lineFeed ? static_cast<uint32_t>(static_cast<const char *>(lineFeed) - from) + 1 : remaining;
}

}  // namespace

void ResetIndentState(IndentState &state) { state = IndentState{}; }

void PassOverLine(IndentState &state, bool endsWithSemicolon) {
  ++state.linesTaken;
  if (!state.textMode) NoteLineEnd(state, endsWithSemicolon);
}

EngineResult RunIndentEngine(ChunkRecord &record, const IndentSettings &settings, IndentState &state,
                             IndentWork &work) {
  state.flags |= settings.options;
  const uint32_t length = record.length < kLineBufferSize ? record.length : kLineBufferSize;
  std::memcpy(work.input, record.text, length);
  IndentPass pass{state, settings, work, record.text};
  uint32_t read = 0;
  while (read < length && !pass.stop) {
    const char *line = work.input + read;
    const uint32_t lineLength = LineLength(line, length - read);
    const bool fits = TokenizeLine(line, lineLength, work.line, work.tokens, TokenCut::FirstIfKeyword);
    const int keyword = fits ? LineKeyword(work.tokens) : kNoKeyword;
    const bool asItStands = !fits || KeptAsItStands(pass, keyword);
    // No line is written further in than the column it starts at.
    const uint32_t room = asItStands ? lineLength : ColumnOf(state.level, settings.step) + work.line.count;
    // The first line always fits: a chunk is at most the area's size.
    if (pass.written > 0 && pass.written + room > kLineBufferSize) break;
    ++state.linesTaken;
    if (asItStands) {
      PassThrough(pass, line, lineLength);
    } else {
      HandleLine(pass, keyword);
    }
    read += lineLength;
  }
  // The rest of the LineBuffer holds IndentChar, as the area was filled with it
  // before: a FoxPro program may read the buffer (VORKCALL 43).
  std::memset(record.text + pass.written, settings.fill, kLineBufferSize - pass.written);
  record.length = static_cast<uint16_t>(pass.written);
  return {state.linesTaken, state.flags, static_cast<uint16_t>(read), pass.linesWritten};
}

}  // namespace vorkdemo
