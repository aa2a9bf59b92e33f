// Runs the indentation engine over a whole text the way Ctrl+I feeds it: in
// chunks of at most 768 characters of whole lines, state carried across.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "host/state_flags.h"
#include "indent/indent_engine.h"
#include "support/crlf_text.h"

namespace indent_test {

inline constexpr size_t kChunkSize = 768;

// last is the result of the latest engine run alone, and chunks counts engine runs, so lines
// passed over as too long are not in it.
struct DriverResult {
  std::string text;
  vorkdemo::EngineResult last;
  int chunks = 0;
};

inline DriverResult RunEngineOverText(std::string_view text, const vorkdemo::IndentSettings &settings,
                                      size_t chunkSize = kChunkSize) {
  vorkdemo::IndentState state;
  vorkdemo::IndentWork work;
  vorkdemo::ChunkRecord record;
  DriverResult result;
  result.text.reserve(text.size());  // the benchmarks time the engine, not the growth of this string
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.size();
    // Cuts after the last line feed within chunkSize characters. If the first line alone is
    // longer, the chunk grows to that line's own end.
    if (pos + chunkSize < text.size()) {
      end = text.rfind('\n', pos + chunkSize - 1);
      end = end == std::string_view::npos || end < pos ? text.find('\n', pos) : end;
      end = end == std::string_view::npos ? text.size() : end + 1;
    }
    // Such a line does not fit the record. It is copied unchanged, and the state learns whether it
    // ends in ";" before its line end, so a continuation still carries on.
    if (end - pos > vorkdemo::kLineBufferSize) {
      const size_t textEnd = text[end - 1] == '\n' ? end - 1 - (text[end - 2] == '\r') : end;
      vorkdemo::PassOverLine(state, text[textEnd - 1] == ';');
      result.text.append(text.substr(pos, end - pos));
      pos = end;
      continue;
    }
    record.length = static_cast<uint16_t>(end - pos);
    std::memcpy(record.text, text.data() + pos, end - pos);
    result.last = vorkdemo::RunIndentEngine(record, settings, state, work);
    ++result.chunks;
    result.text.append(record.text, record.length);
    // The engine may take less than it was given; what is left over is offered again in the next
    // chunk.
    pos += result.last.inputTaken;
    // A cleared block scan flag means the structure has closed, so the remaining text is not
    // wanted.
    if (!(result.last.flags & vorkdemo::kBlockScan.bit) && (settings.options & vorkdemo::kBlockScan.bit)) break;
  }
  return result;
}

using vork_test::CrLf;

inline std::string StripLeadingBlanks(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == ' ' || c == '\t')) continue;
    lineStart = c == '\n';
    out += c;
  }
  return out;
}

}  // namespace indent_test
