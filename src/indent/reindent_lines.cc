#include "indent/reindent_lines.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_access.h"
#include "host/commands.h"
#include "indent/indent_pass.h"
#include "library_state.h"
#include "machine/pc_services.h"
#include "procs/popups.h"

namespace {

// Bounds the work between two Esc polls and keeps a chunk within the LineBuffer.
constexpr uint32_t kChunkSize = 768;
constexpr int16_t kEnvRead = 1;
constexpr uint32_t kLineTailSize = 3;  // the last character and a CR LF
constexpr char kLineFeed = '\n';

IndentSettings CurrentSettings() {
  const Settings &settings = gLibrary.settings;
  return {settings.indentStep, static_cast<char>(settings.indentChar),
          static_cast<uint16_t>(gLibrary.flags.third & (kIndentOptionBits | kBlockScan.bit))};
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
  const uint32_t textLength = length - LineEndLength(tail, length);
  return textLength > 0 && tail[textLength - 1] == kContinuationMark;
}

uint32_t LinesIn(const ChunkRecord &record) {
  return static_cast<uint32_t>(std::count(record.text, record.text + record.length, kLineFeed));
}

}  // namespace

ReindentOutcome RunReindentLines() {
  ShowBusy();
  ReadEditorEnv(kEnvRead);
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
  // Positions are followed from the edits made, sparing the host a line
  // lookup for each: every LF written ends one line of the text.
  TextPos chunkStart = LineStartPos(next);
  TextPos stopPos = LineStartPos(span.stop);
  while (!stopped && next < span.stop) {
    uint32_t endLine = span.stop;
    TextPos chunkEnd = stopPos;
    if (static_cast<uint64_t>(chunkStart) + kChunkSize < stopPos) {
      // A line longer than a chunk is taken alone.
      endLine = std::max(LineOfPos(chunkStart + kChunkSize), next + 1);
      chunkEnd = LineStartPos(endLine);
    }
    if (chunkEnd <= chunkStart) break;
    TextPos nextStart = chunkEnd;
    if (chunkEnd - chunkStart > kLineBufferSize) {
      // Too long for the LineBuffer: the line stays as it is.
      PassOverLine(indent.engine, EndsWithContinuation(chunkStart, chunkEnd));
      next = endLine;
    } else {
      // A chunk ends at a line start, so a copy that arrived ends with an LF;
      // one that did not is left alone.
      const uint32_t length = chunkEnd - chunkStart;
      record.text[length - 1] = 0;
      CopyText(chunkStart, chunkEnd - 1, record.text);
      if (record.text[length - 1] != kLineFeed) {
        next = endLine;
      } else {
        record.length = static_cast<uint16_t>(length);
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
          const uint32_t written = LinesIn(record);
          // Dropped blank lines move the rest up: the stop line follows them.
          span.stop -= taken - written;
          next += written;
          nextStart = chunkStart + record.length;
          stopPos = stopPos - result.inputTaken + record.length;
        }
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
