#include "indent/reindent_lines.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_access.h"
#include "editor/popups.h"
#include "editor/text_bytes.h"
#include "indent/indent_pass.h"
#include "library_state.h"
#include "machine/pc_services.h"

namespace vorkdemo {

namespace {

// Bounds the work between two Esc polls and keeps a chunk within the LineBuffer.
constexpr uint32_t kChunkSize = 768;
constexpr uint32_t kLineTailSize = 3;  // the last character and a CR LF

IndentSettings CurrentSettings() {
  const Settings &settings = gLibrary.settings;
  return {settings.indentStep, static_cast<char>(settings.indentChar),
          static_cast<uint16_t>(gLibrary.flags.third & (kIndentOptionBits | kBlockScan.bit)),
          gLibrary.indent.keepTextBodies};
}

struct LineSpan {
  uint32_t first = 0;
  uint32_t stop = 0;  // never taken
};

LineSpan LinesToTake(uint32_t origin, bool blockScan) {
  const EditorEnv &env = gLibrary.host.env;
  const uint32_t lastLine = LineOfPos(env.textLength);
  if (blockScan) return {origin, lastLine};
  const uint32_t selFirst = LineOfPos(env.selStart);
  const uint32_t selStop = LineOfPos(env.selEnd);
  return selFirst != selStop ? LineSpan{selFirst, selStop} : LineSpan{0, lastLine};
}

// The line [start, end) is too long to copy; only its last character matters.
bool EndsWithContinuation(TextPos start, TextPos end) {
  char tail[kLineTailSize] = {};
  const uint32_t length = std::min(kLineTailSize, end - start);
  CopyText(end - length, end - 1, tail);
  return EndsWithContinuationMark(tail, length);
}

enum class ChunkKind { Lines, LongLine, NotCopied };

struct Chunk {
  ChunkKind kind = ChunkKind::Lines;
  uint32_t length = 0;  // bytes of text from the chunk start, whole lines
};

// Copies [start, start + length) into the record; a copy that arrived ends with
// the LF of its last line.
bool CopyLines(TextPos start, uint32_t length, ChunkRecord &record) {
  record.text[length - 1] = 0;
  CopyText(start, start + length - 1, record.text);
  return record.text[length - 1] == kLineFeed;
}

// The next chunk: the lines up to the stop line when they fit kChunkSize, else
// the lines that end within its first kChunkSize bytes (one copy finds them and
// brings them), else the one line that starts there, alone.
Chunk TakeChunk(TextPos start, TextPos stopPos, uint32_t next, ChunkRecord &record) {
  const uint32_t room = stopPos - start;
  if (room <= kChunkSize) return {CopyLines(start, room, record) ? ChunkKind::Lines : ChunkKind::NotCopied, room};
  std::memset(record.text, 0, kChunkSize);
  CopyText(start, start + kChunkSize - 1, record.text);
  const char *lastEnd = std::find(std::make_reverse_iterator(record.text + kChunkSize),
                                  std::make_reverse_iterator(record.text), kLineFeed)
                            .base();
  if (lastEnd != record.text) return {ChunkKind::Lines, static_cast<uint32_t>(lastEnd - record.text)};
  const uint32_t length = LineStartPos(next + 1) - start;
  if (length > kLineBufferSize) return {ChunkKind::LongLine, length};
  return {CopyLines(start, length, record) ? ChunkKind::Lines : ChunkKind::NotCopied, length};
}

}  // namespace

ReindentOutcome RunReindentLines() {
  ShowBusy();
  ReadEditorEnv(kEnvDirectionRead);
  uint32_t origin = CurrentLine();
  IndentCommandState &indent = gLibrary.indent;
  ResetIndentState(indent.engine);
  const IndentSettings settings = CurrentSettings();
  const bool blockScan = (settings.options & kBlockScan.bit) != 0;
  LineSpan span = LinesToTake(origin, blockScan);
  ChunkRecord &record = gLibrary.settings.chunk;
  ReindentOutcome outcome;
  bool stopped = false;
  uint32_t next = span.first;
  // Lines and positions are followed from the chunks copied and the edits
  // made, sparing the host a lookup for each: every LF ends one line.
  TextPos chunkStart = LineStartPos(next);
  TextPos stopPos = LineStartPos(span.stop);
  const auto linesLeft = [&] { return next < span.stop && chunkStart < stopPos; };
  // With no line to take, the one chunk is empty: so is the LineBuffer after it.
  if (!linesLeft()) record.text[0] = 0;
  while (!stopped && linesLeft()) {
    const Chunk chunk = TakeChunk(chunkStart, stopPos, next, record);
    TextPos nextStart = chunkStart + chunk.length;
    if (chunk.kind == ChunkKind::LongLine) {
      // Too long for the LineBuffer: the line stays as it is.
      PassOverLine(indent.engine, EndsWithContinuation(chunkStart, nextStart));
      ++next;
    } else if (chunk.kind == ChunkKind::NotCopied) {
      next = LineOfPos(nextStart);  // left alone
    } else {
      record.length = static_cast<uint16_t>(chunk.length);
      ClearFlag(kProcListValid);
      const uint32_t takenBefore = indent.engine.linesTaken;
      const EngineResult result = RunIndentEngine(record, settings, indent.engine, indent.work);
      const uint32_t taken = result.linesTaken - takenBefore;
      if (blockScan) {
        next += taken;
        nextStart = chunkStart + result.inputTaken;
        if (!(result.flags & kBlockScan.bit)) {
          const uint32_t n = result.linesTaken - 1;
          indent.blockRange = {origin, origin + n};
          origin += n;
          outcome.structureClosed = true;
          stopped = true;
        }
      } else {
        // A chunk that comes back as it was is not replaced: the window
        // stays unmodified when nothing changes.
        const bool unchanged = record.length == result.inputTaken &&
                               std::memcmp(record.text, indent.work.input, record.length) == 0;
        if (!unchanged) {
          SelectRange(chunkStart, chunkStart + result.inputTaken);
          DeleteSelection();
          InsertText(record.text, record.length);
        }
        const uint32_t written = result.linesWritten;
        // Dropped blank lines move the rest up: the stop line follows them.
        span.stop = span.stop + written - taken;
        next += written;
        nextStart = chunkStart + record.length;
        stopPos = stopPos - result.inputTaken + record.length;
      }
    }
    gLibrary.host.savedPos = chunkStart;
    ShowSavedPos();
    if (TakeWaitingEscape()) stopped = true;
    chunkStart = nextStart;
  }
  GoToLine(origin);
  ShowSavedPos();
  HideBusy();
  return outcome;
}

CommandResult ReindentLines() {
  RunReindentLines();
  return kHandled;
}

}  // namespace vorkdemo
